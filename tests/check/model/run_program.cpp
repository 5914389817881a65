// fork, a temporary file for standard input, a pipe for standard output.
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

RunResult runProgram(const std::vector<std::string>& command, const std::string& input, std::size_t maxOutput) {
    char name[] = "/tmp/check-model-input-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
        throw std::runtime_error("mkstemp");
    }
    unlink(name);
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t wrote = write(file, input.data() + done, input.size() - done);
        if (wrote <= 0) {
            throw std::runtime_error("write");
        }
        done += static_cast<std::size_t>(wrote);
    }
    lseek(file, 0, SEEK_SET);
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork");
    }
    if (child == 0) {
        dup2(file, 0);
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& arg : command) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(file);
    close(out[1]);
    RunResult result;
    char buffer[65536];
    bool overran = false;
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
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
    waitpid(child, &status, 0);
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
