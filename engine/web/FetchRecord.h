#pragma once
// What both web clients (libcurl on the desktop, emscripten_fetch in the browser) keep of one
// fetch: the result its routine waits for and the operation that shows its progress, with the
// three ways a fetch ends. Engine-internal.

#include "host/Web.h"

#include <memory>
#include <string>

namespace sw {

class FetchRecord {
 public:
  FetchRecord();

  std::shared_ptr<FetchOperation> Operation() const;
  Async<FetchResult> Result() const { return Async<FetchResult>(mState); }

  // Progress while the body arrives, kept below 1 until the fetch has ended well.
  void SetProgress(float fraction);
  float Progress() const;
  // Ends the fetch with `result`: progress 1 if it is ok, else where it stood.
  void Finish(FetchResult result);
  // Ends the fetch with an error and no response; returns its result, done.
  Async<FetchResult> Fail(std::string error);

 private:
  class State;
  std::shared_ptr<AsyncState<FetchResult>> mState;
  std::shared_ptr<State> mOperation;
};

}  // namespace sw
