#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for tests of the web client: one thread, one connection at
// a time, routes set up front. It stops by itself after `maxRunSeconds` at the latest.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace sw::test {

class LoopbackHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string contentType = "text/xml";
    int delayMs = 0;  // wait before answering
  };

  explicit LoopbackHttpServer(int maxRunSeconds = 60);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when no socket could be opened.
  bool Running() const { return mListen >= 0; }
  void Set(const std::string& path, Route route);
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  // Requests served for `path` so far.
  int Hits(const std::string& path) const;
  void Stop();

  // A loopback address on which nothing listens (connections are refused).
  static std::string RefusingUrl();

 private:
  void Serve(int maxRunSeconds);
  void Answer(int client);

  int mListen = -1;
  int mPort = 0;
  std::atomic<bool> mStop{false};
  mutable std::mutex mMutex;
  std::map<std::string, Route> mRoutes;
  std::map<std::string, int> mHits;
  std::thread mThread;
};

}  // namespace sw::test
