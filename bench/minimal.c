/* The floor for one insertion: open the tag file, read one 64-byte record picked at random,
 * and append it as a line to the message file. No name codes, no DOS view, no console: only
 * the file work that any tagline insertion has to do.
 *
 * Usage: minimal [TAGFILE [MESSAGEFILE]]   (defaults MORBEL.TAG and MSGTMP)
 */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { RECORD_SIZE = 64 };

int main(int argc, char **argv) {
  const char *tag_path = argc > 1 ? argv[1] : "MORBEL.TAG";
  const char *message_path = argc > 2 ? argv[2] : "MSGTMP";

  int tags = open(tag_path, O_RDONLY);
  if (tags < 0) {
    perror(tag_path);
    return 2;
  }
  struct stat st;
  if (fstat(tags, &st) != 0 || st.st_size < RECORD_SIZE) {
    fprintf(stderr, "%s: no records\n", tag_path);
    return 2;
  }
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long count = (unsigned long long)st.st_size / RECORD_SIZE;
  unsigned long long k = ((unsigned long long)now.tv_nsec * 2654435761ULL + (unsigned long long)now.tv_sec) % count;

  char line[16 + RECORD_SIZE + 2] = "MorBEL 1.30 - ";
  size_t prefix = strlen(line);
  if (pread(tags, line + prefix, RECORD_SIZE, (off_t)(k * RECORD_SIZE)) != RECORD_SIZE) {
    perror(tag_path);
    return 100;
  }
  close(tags);
  size_t length = prefix + RECORD_SIZE;
  while (length > prefix && line[length - 1] == ' ') --length;
  line[length++] = '\r';
  line[length++] = '\n';

  int message = open(message_path, O_WRONLY | O_APPEND);
  if (message < 0) {
    perror(message_path);
    return 2;
  }
  if (write(message, line, length) != (ssize_t)length) {
    perror(message_path);
    return 101;
  }
  return close(message) == 0 ? 0 : 101;
}
