// The start-up probe, run in a fresh process by the benchmarks. It writes three figures to
// its standard output and exits at once, without tearing anything down:
//   startup_probe main <program folder>  opens the main window as the programs do (the
//       English interface; main-zh: the Chinese one); at its first paint: the monotonic
//       clock (ns), the CPU time used (us), the peak RSS (kB)
//   startup_probe empty  the same for an empty full-screen window, the toolkit's floor
//   startup_probe load <program folder>  loads the folder's corner-joseki library: the
//       load's time (ns) and CPU time (us), and the peak RSS (kB) after it

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/windows/form_aaa.h"
#include "app/windows/program_start.h"
#include "common/program_folder.h"
#include "common/windows/qt_services.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "tests/support/process_memory.h"

namespace {

long long clock_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long long cpu_us() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
         usage.ru_stime.tv_usec;
}

// The peak RSS of this process's own memory (VmHWM): the rusage figure would also count
// the forking benchmark's memory, which the child's copy of it carries through exec.
[[noreturn]] void report_and_exit(long long first, long long cpu) {
  std::printf("%lld %lld %ld\n", first, cpu, orv::test::status_kb("VmHWM"));
  std::fflush(stdout);
  _exit(0);
}

// Reports once the watched window's first paint has been handled.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] { report_and_exit(clock_ns(), cpu_us()); });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool with_folder = argc >= 3;
  if (argc < 2 || (std::strcmp(argv[1], "empty") != 0 && !with_folder)) {
    std::fprintf(stderr, "usage: startup_probe main|main-zh|load <program folder> | empty\n");
    return 2;
  }
  QApplication app(argc, argv);
  FirstPaint first_paint;
  if (std::strcmp(argv[1], "load") == 0) {
    orv::set_program_folder(argv[2]);
    const orv::QtServices services(nullptr);
    const long long start = clock_ns();
    const long long start_cpu = cpu_us();
    orv::load_joseki_runtime_library();
    const long long took = clock_ns() - start;
    if (orv::joseki_runtime().joseki_runtime_loaded != -1) return 1;
    report_and_exit(took, cpu_us() - start_cpu);
  }
  if (std::strcmp(argv[1], "main") == 0 || std::strcmp(argv[1], "main-zh") == 0) {
    const orv::MainProgram program(argv[2], std::strcmp(argv[1], "main") == 0);
    program.window->installEventFilter(&first_paint);
    return app.exec();
  }
  QWidget empty;
  empty.installEventFilter(&first_paint);
  empty.showFullScreen();
  return app.exec();
}
