/*
 * Keeps a fetch's result and progress in two shared objects, so copies of a record, the waiting
 * routine and the progress display all see the same fetch end.
 */
#include "engine/web/FetchRecord.h"

#include <algorithm>

namespace sw {

class FetchRecord::State final : public FetchOperation {
 public:
  float Progress() const override { return progress; }
  bool Done() const override { return done; }
  float progress = 0;
  bool done = false;
};

FetchRecord::FetchRecord()
    : mState(std::make_shared<AsyncState<FetchResult>>()), mOperation(std::make_shared<State>()) {}

std::shared_ptr<FetchOperation> FetchRecord::Operation() const { return mOperation; }

// Capped because all bytes may have arrived before the fetch is judged: 1.0 shows as 0.99 until
// Finish.
void FetchRecord::SetProgress(float fraction) { mOperation->progress = std::min(0.99f, fraction); }

float FetchRecord::Progress() const { return mOperation->progress; }

void FetchRecord::Finish(FetchResult result) {
  mOperation->progress = result.ok ? 1.0f : std::min(mOperation->progress, 0.99f);
  // The value is stored before either done flag is set, so done implies a result.
  mState->value = std::move(result);
  mOperation->done = true;
  mState->done = true;
}

Async<FetchResult> FetchRecord::Fail(std::string error) {
  FetchResult result;
  result.error = std::move(error);
  Finish(std::move(result));
  return Result();
}

}  // namespace sw
