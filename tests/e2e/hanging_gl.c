// An OpenGL library that never finishes loading, as a broken driver may
// hang: the process that loads it writes its pid to the file named in
// HANGING_GL_PID_FILE and then waits for ever.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void HangWhileLoading(void) {
  const char* pidFile = getenv("HANGING_GL_PID_FILE");
  if (pidFile != NULL) {
    // One line a process, in one write, so that a reader sees all of it or
    // none.
    char line[32];
    const int length = snprintf(line, sizeof line, "%ld\n", (long)getpid());
    const int fd = open(pidFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const ssize_t written = write(fd, line, (size_t)length);
      (void)written;
      close(fd);
    }
  }
  for (;;) pause();
}
