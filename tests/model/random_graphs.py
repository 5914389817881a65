"""Random sessions for the tests that compare the programs with the models."""
import subprocess


def distinct_pairs(rng, n, m):
    """m distinct pairs of distinct vertices of n, in a random order."""
    pairs = []
    while len(pairs) < m:
        pair = (rng.randrange(n), rng.randrange(n))
        if pair[0] != pair[1] and pair not in pairs:
            pairs.append(pair)
    return pairs


def graph_input(rng):
    """Pairs for a random graph: a DAG-like one or a tangled one, with some
    pairs the program refuses (out of range, self loops, repeats). Now and
    then a graph of over a hundred vertices and few edges, whose labels
    need wider circles."""
    n = rng.choice([0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 12, 12, 120])
    pairs = []
    forward_only = rng.random() < 0.4
    for _ in range(rng.randint(0, 3 * min(n, 12) + 2)):
        a, b = rng.randint(0, max(n - 1, 0)), rng.randint(0, max(n - 1, 0))
        if forward_only and a > b:
            a, b = b, a
        if rng.random() < 0.05:
            b = n + rng.randint(0, 2)
        pairs.append((a, b))
    text = "%d\n" % n + "".join("%d %d\n" % p for p in pairs) + "-1 -1\n"
    adj = [[] for _ in range(n)]
    for a, b in pairs:
        if a < n and b < n and a != b and b not in adj[a]:
            adj[a].append(b)
    return text, adj


class Pipeline:
    """A session of program with data as its input, its transcript piped
    into the companion (run as the list companion gives), as a shell
    pipeline would, both running at once; started, so that a test can
    check one session while the programs run the next."""

    def __init__(self, program, companion, data):
        self.program, self.companion = program, companion
        self.first = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.second = subprocess.Popen(companion, stdin=self.first.stdout, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
        self.first.stdout.close()
        try:
            # The input is small: the pipe holds it all, so writing it
            # cannot wait on the program.
            self.first.stdin.write(data)
            self.first.stdin.close()
        except BrokenPipeError:
            pass  # the program ended before reading it all

    def result(self, timeout=120):
        """The companion's CompletedProcess, its output and errors
        captured; raises CalledProcessError where program failed."""
        first, second = self.first, self.second
        try:
            out, err = second.communicate(timeout=timeout)
            first.wait(timeout=timeout)
        finally:
            for p in (first, second):
                if p.poll() is None:
                    p.kill()
                    p.wait()
        if first.returncode != 0:
            raise subprocess.CalledProcessError(first.returncode, [self.program])
        return subprocess.CompletedProcess(self.companion, second.returncode, out, err)
