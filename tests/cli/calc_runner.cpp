/*
 * Runs a program as a child process, feeds it input through a pipe and gathers its output streams
 * and exit status into a CalcRun. The overload taking a string wraps it in a CalcLaunch and hands
 * over to the other, which forks: the child sets up its descriptors and limits and then execs,
 * while the parent serves the pipes from one poll loop, so a full pipe in one direction does not
 * hold up the others.
 */
#include "calc_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

CalcRun RunCalc(const std::vector<std::string>& arguments, const std::string& input)
{
    CalcLaunch launch;
    launch.input = input;
    return RunCalc(arguments, launch);
}

CalcRun RunCalc(const std::vector<std::string>& arguments, const CalcLaunch& launch)
{
    const std::string& input = launch.input;
    std::vector<char*> argv;
    std::string program = TRELVIK_CALC_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {};
    // If the program exits without reading its input, the write below fails with EPIPE and the
    // loop closes the pipe; by default the signal would end the test process.
    signal(SIGPIPE, SIG_IGN);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        if (launch.stdoutPath.empty())
            dup2(outPipe[1], 1);
        else if (const int file = open(launch.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); file >= 0)
            dup2(file, 1);
        else
            _exit(126);
        dup2(errPipe[1], 2);
        if (launch.fileSizeLimit >= 0) {
            // Past the limit a write fails with EFBIG instead of killing the program.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit), static_cast<rlim_t>(launch.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Root would write into a read-only folder all the same.
        if (launch.withoutOverride && geteuid() == 0 && prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0)
            _exit(125);
        // Holding the write end of its own standard input, the program would never see end of file
        // there.
        close(inPipe[1]);
        close(outPipe[0]);
        close(errPipe[0]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    CalcRun run;
    std::size_t written = 0;
    if (input.empty()) {
        close(inPipe[1]);
        inPipe[1] = -1;
    } else {
        // POLLOUT promises room for some bytes only: a blocking write of a long input could wait
        // while the program itself waits for its output to be read.
        fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    }
    pollfd fds[3] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}, {inPipe[1], POLLOUT, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && poll(fds, 3, 20000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            }
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(fds[2].fd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    if (fds[2].fd >= 0)
        close(fds[2].fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1; 127 means execv failed, 126 that stdoutPath could not
    // be opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
