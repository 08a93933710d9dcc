/*
 * Answers HTTP requests from a table of routes on one background thread. The constructor opens the
 * listener and starts the thread, which accepts a client, answers it and closes it before taking
 * the next, so a delayed route also holds up later clients. The routes and hit counts are shared
 * with the test's thread under mMutex, while the atomic mStop cuts waits short.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace sw::test {
namespace {

int OpenListener(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so test programs running side by side don't collide;
  // getsockname below reads back the number chosen.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

bool SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up into an error return instead of a SIGPIPE that would end the test program.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(int maxRunSeconds) {
  mListen = OpenListener(&mPort);
  if (mListen >= 0) mThread = std::thread([this, maxRunSeconds] { Serve(maxRunSeconds); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Stop() {
  // The order matters: the flag lets the thread leave its loop, the join waits for it, and only
  // then is the socket it polls closed. A second call, as from the destructor, finds nothing left
  // to do.
  mStop = true;
  if (mThread.joinable()) mThread.join();
  if (mListen >= 0) {
    ::close(mListen);
    mListen = -1;
  }
}

void LoopbackHttpServer::Set(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(mMutex);
  mRoutes[path] = std::move(route);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

int LoopbackHttpServer::Hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mMutex);
  auto it = mHits.find(path);
  return it == mHits.end() ? 0 : it->second;
}

std::string LoopbackHttpServer::RefusingUrl() {
  int port = 0;
  const int fd = OpenListener(&port);
  if (fd >= 0) ::close(fd);  // the port is now closed: connecting is refused
  return "http://127.0.0.1:" + std::to_string(port) + "/feed.xml";
}

void LoopbackHttpServer::Serve(int maxRunSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maxRunSeconds);
  while (!mStop && std::chrono::steady_clock::now() < end) {
    pollfd p{mListen, POLLIN, 0};
    // The 20 ms timeout bounds how long an idle server takes to notice mStop or its deadline.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int client = ::accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  std::string request;
  char buffer[4096];
  // Reads up to the blank line that ends the headers. Only idle polls count, so a silent client is
  // given up after about 100 x 20 ms = 2 s.
  for (int waited = 0; request.find("\r\n\r\n") == std::string::npos && waited < 100 && !mStop;) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) {
      ++waited;
      continue;
    }
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
    if (request.size() > 65536) return;
  }
  const size_t space = request.find(' ');
  // A missing first space carries npos into space2, so one check covers both. For "GET /feed.xml
  // HTTP/1.0" the spaces are at 3 and 13, and the path is the 9 characters from 4.
  const size_t space2 = space == std::string::npos ? space : request.find(' ', space + 1);
  if (space2 == std::string::npos) return;
  const std::string path = request.substr(space + 1, space2 - space - 1);

  Route route{404, "not found", "text/plain", 0};
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // Counts the request before any delay or answer, and for paths without a route too.
    ++mHits[path];
    auto it = mRoutes.find(path);
    // Copies the route so the lock is not held through the delay and the send.
    if (it != mRoutes.end()) route = it->second;
  }
  // Sleeps in 10 ms slices so Stop need not wait out a long delay; 25 ms rounds up to three
  // slices.
  for (int slept = 0; slept < route.delayMs && !mStop; slept += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (mStop) return;
  const std::string head = "HTTP/1.0 " + std::to_string(route.status) + " " + Reason(route.status) +
                           "\r\nContent-Type: " + route.contentType +
                           "\r\nContent-Length: " + std::to_string(route.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
  SendAll(client, head + route.body);
}

}  // namespace sw::test
