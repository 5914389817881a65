// posix_spawn, a temporary file for standard input, a pipe for standard output.
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

RunResult runProgram(const std::vector<std::string>& command, const std::string& input, std::size_t maxOutput) {
    // mkstemp rewrites the six X in place, so the name has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/check-model-input-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
        throw std::runtime_error("mkstemp");
    }
    // The name goes at once while the descriptor keeps the file alive, so nothing is left in /tmp
    // however the run ends.
    unlink(name);
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t wrote = write(file, input.data() + done, input.size() - done);
        if (wrote <= 0) {
            throw std::runtime_error("write");
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The child's descriptor 0 shares this file offset. Without the rewind it would start at the
    // end and read no input.
    lseek(file, 0, SEEK_SET);
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe");
    }
    // posix_spawn, not fork: the tests hold outputs of tens of megabytes,
    // and a fork copies the page tables of all of them for every run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, file, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(file);
    // While the parent holds a write end, read never reports end of file and the loop below would
    // not finish.
    close(out[1]);
    RunResult result;
    char buffer[65536];
    bool overran = false;
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        // The stored output never exceeds maxOutput, so this cannot wrap. With a limit of 10 and 8
        // held, a read of 5 has room 2: two bytes are kept and the run counts as overrun. Output
        // of exactly 10 does not.
        const std::size_t room = maxOutput - result.output.size();
        result.output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
        if (static_cast<std::size_t>(got) > room) {
            overran = true;
            kill(child, SIGKILL);
            break;
        }
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0) {
        // As a shell reports a command it cannot start.
        status = 127 << 8;
    } else {
        // A killed child is waited for too, so that it does not stay a zombie.
        waitpid(child, &status, 0);
    }
    // Tested before the signal, because the SIGKILL sent above would otherwise be reported as a
    // crash.
    if (overran) {
        result.outcome = RunOutcome::outputLimit;
    } else if (WIFSIGNALED(status)) {
        result.outcome = RunOutcome::crashed;
        result.status = WTERMSIG(status);
    } else {
        result.status = WEXITSTATUS(status);
    }
    result.inputRead = input.size();
    return result;
}
