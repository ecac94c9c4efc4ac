/* Runs a command on a new pseudo-terminal, as a terminal emulator would, for the benchmark:
 * types what INPUT holds (the answer to a cursor-position query, the keys of a prompt) at once,
 * reads and drops everything the command shows, and ends with the command's status once the
 * command has ended and its output is drained. Unlike script(1), it adds no waits of its own
 * when its input is a file that ends.
 *
 * Usage: pty_run INPUT COMMAND [ARGUMENT...]   (TERM is set to xterm for the command)
 */
#define _XOPEN_SOURCE 600
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s INPUT COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  char input[4096];
  ssize_t typed = 0;
  int in = open(argv[1], O_RDONLY);
  if (in < 0 || (typed = read(in, input, sizeof input)) < 0) {
    perror(argv[1]);
    return 2;
  }
  close(in);

  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    perror("pseudo-terminal");
    return 2;
  }
  struct winsize size = {25, 80, 0, 0};
  ioctl(master, TIOCSWINSZ, &size);
  const char *slave_name = ptsname(master);

  pid_t child = fork();
  if (child < 0) {
    perror("fork");
    return 2;
  }
  if (child == 0) {
    setsid();
    int slave = open(slave_name, O_RDWR);
    if (slave < 0) _exit(127);
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    close(master);
    setenv("TERM", "xterm", 1);
    execvp(argv[2], argv + 2);
    _exit(127);
  }

  if (typed > 0 && write(master, input, (size_t)typed) != typed) perror("typing");
  char screen[65536];
  for (;;) {
    ssize_t got = read(master, screen, sizeof screen);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    break; /* EIO: the command and everything it started have closed the terminal */
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  close(master);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
