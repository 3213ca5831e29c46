#include "tools/content/worker_processes.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace orv::content {

int content_workers() {
  if (const char* set = std::getenv("ORV_CONTENT_WORKERS"); set != nullptr && *set != '\0') {
    char* end = nullptr;
    const long workers = std::strtol(set, &end, 10);
    if (*end != '\0' || workers < 1 || workers > 1024)
      throw std::runtime_error(std::string("ORV_CONTENT_WORKERS is not a number of processes: ") + set);
    return static_cast<int>(workers);
  }
  // The cores this process may run on, which a container or `taskset` may hold below the
  // machine's: more workers than those only wait for each other.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

// A child's first byte says whether the rest is the piece's text or the text of what it threw.
constexpr char kReturned = 'R';
constexpr char kThrew = 'E';

void write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);
    done += static_cast<std::size_t>(n);
  }
}

// The child's whole life: the piece, its text down the pipe, and _exit, so that nothing the
// parent registered to run at exit (nor the sanitizers' leak check) runs a second time.
[[noreturn]] void run_child(int fd, std::size_t index, const std::function<std::string(std::size_t)>& work) {
  std::string text;
  try {
    text = kReturned + work(index);
  } catch (const std::exception& e) {
    text = kThrew + std::string(e.what());
  } catch (...) {
    text = kThrew + std::string("an exception of unknown type");
  }
  write_all(fd, text);
  std::fflush(nullptr);
  _exit(text[0] == kReturned ? 0 : 1);
}

struct Child {
  pid_t pid = -1;
  int fd = -1;
  std::size_t index = 0;
  std::string received;
};

Child start_child(std::size_t index, const std::function<std::string(std::size_t)>& work) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) throw std::runtime_error(std::string("no pipe for a worker process: ") + std::strerror(errno));
  // What this process has printed but not yet written would be written by the child too.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int error = errno;
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    throw std::runtime_error(std::string("no worker process: ") + std::strerror(error));
  }
  if (pid == 0) {
    ::close(pipe_ends[0]);
    run_child(pipe_ends[1], index, work);
  }
  ::close(pipe_ends[1]);
  return {pid, pipe_ends[0], index, {}};
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void stop(Child& child) {
  ::kill(child.pid, SIGKILL);
  ::close(child.fd);
  wait_for(child.pid);
}

// The piece's text once its child has ended; empty `fault` when it returned normally.
std::string finish(Child& child, std::string& fault) {
  ::close(child.fd);
  const int status = wait_for(child.pid);
  const std::string& got = child.received;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !got.empty() && got[0] == kReturned) return got.substr(1);
  if (WIFEXITED(status) && !got.empty() && got[0] == kThrew)
    fault = got.substr(1);
  else if (WIFSIGNALED(status))
    fault = "the worker process of piece " + std::to_string(child.index) + " was ended by signal " +
            std::to_string(WTERMSIG(status));
  else
    fault = "the worker process of piece " + std::to_string(child.index) + " ended with status " +
            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
  return {};
}

}  // namespace

std::vector<std::string> run_in_processes(std::size_t count, int workers,
                                          const std::function<std::string(std::size_t)>& work,
                                          std::vector<std::size_t> start_order) {
  std::vector<std::string> results(count);
  if (workers <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) results[i] = work(i);
    return results;
  }
  if (start_order.empty())
    for (std::size_t i = 0; i < count; ++i) start_order.push_back(i);
  if (start_order.size() != count) throw std::invalid_argument("run_in_processes: the start order lists another number of pieces");
  std::vector<Child> running;
  std::size_t next = 0;
  // The first failed piece in index order: the pieces after it are not started, or stopped,
  // and those before it still finish, since one of them may fail as well.
  std::size_t failed_at = count;
  std::string failure;
  const auto skip_needless = [&] {
    while (next < count && start_order[next] > failed_at) ++next;
  };
  try {
    for (;;) {
      for (skip_needless(); running.size() < static_cast<std::size_t>(workers) && next < count; skip_needless())
        running.push_back(start_child(start_order[next++], work));
      if (running.empty()) break;
      std::vector<pollfd> watched;
      for (const Child& c : running) watched.push_back({c.fd, POLLIN, 0});
      if (::poll(watched.data(), watched.size(), -1) < 0) {
        if (errno == EINTR) continue;
        throw std::runtime_error(std::string("waiting for the worker processes: ") + std::strerror(errno));
      }
      for (std::size_t i = running.size(); i-- > 0;) {
        if (watched[i].revents == 0) continue;
        char buffer[1 << 16];
        const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
          running[i].received.append(buffer, static_cast<std::size_t>(n));
          continue;
        }
        Child ended = std::move(running[i]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        std::string fault;
        results[ended.index] = finish(ended, fault);
        if (!fault.empty() && ended.index < failed_at) {
          failed_at = ended.index;
          failure = fault;
        }
      }
      for (std::size_t i = running.size(); i-- > 0;)
        if (running[i].index > failed_at) {
          stop(running[i]);
          running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
  } catch (...) {
    for (Child& c : running) stop(c);
    throw;
  }
  if (failed_at < count) throw std::runtime_error(failure);
  return results;
}

}  // namespace orv::content
