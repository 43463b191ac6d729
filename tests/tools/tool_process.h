// Runs faunora-tool as its own process, as scripts and modders run it: the
// exit code, everything it printed on standard output and on standard error.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Result of one run; exitCode stays -1 when the temp file or pipe cannot be made, and also when
// the child ended other than by a normal exit, such as by a signal.
struct TToolRun {
  int exitCode = -1;
  std::string out, err;
};

inline TToolRun RunTool(const std::vector<std::string>& args) {
  TToolRun run;
  // mkstemp rewrites the trailing XXXXXX in place, so the name must be a writable array; the same
  // array later names the file that is read back and unlinked.
  char errName[] = "/tmp/faunora-tool-stderr-XXXXXX";
  const int errFd = mkstemp(errName);
  int pipeFd[2];
  if (errFd < 0 || pipe(pipeFd) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    // Standard error goes to a file instead of a second pipe, so the parent only has to drain one
    // pipe.
    dup2(errFd, STDERR_FILENO);
    close(pipeFd[0]);
    close(pipeFd[1]);
    close(errFd);
    std::vector<char*> argv;
    static std::string tool = FAUNORA_TOOL;
    argv.push_back(tool.data());
    // execv takes non-const char pointers, so the arguments are copied into strings that this
    // process owns.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    // Exit code 127 reports that execv failed; _exit skips the atexit handlers inherited from the
    // parent.
    _exit(127);
  }
  // The parent closes its write end so that read returns end-of-file once the child has closed its
  // copies.
  close(pipeFd[1]);
  char buf[65536];
  // Standard output is drained before waitpid, so a child that prints more than the pipe holds
  // does not block forever.
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errName);
  std::stringstream ss;
  ss << in.rdbuf();
  run.err = ss.str();
  close(errFd);
  unlink(errName);
  return run;
}
