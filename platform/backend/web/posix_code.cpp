// What the browser's C library lacks of POSIX and the engine asks for. A page has no process
// scheduler: asking for a priority is refused, as a system may, and the caller goes on.
#include <errno.h>
#include <sched.h>

extern "C" int sched_setscheduler(pid_t, int, const struct sched_param*) {
  errno = ENOSYS;
  return -1;
}
