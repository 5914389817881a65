"""Which of a test's cases a run takes. ctest runs a long test in parts side
by side, each told DIRECTED_CYCLES_TEST_PART=K/N in its environment: a part
takes every Nth case from the Kth, all of them where the variable is not
set. Cases are still made in their order, so that each part's are those
of the whole run."""
import os


def part():
    """(K, N): this run's part and the number of parts."""
    k, n = os.environ.get("DIRECTED_CYCLES_TEST_PART", "1/1").split("/")
    return int(k), int(n)


def mine(index):
    """Whether the case of this index, counted from 0, is this part's."""
    k, n = part()
    return index % n == k - 1


def told():
    """The part's words for the test's last line: empty for a whole run."""
    k, n = part()
    return "" if n == 1 else " (part %d of %d)" % (k, n)
