#pragma once
// Web fetch of text and images over HTTP, awaited by a Routine, and an XML reader with simple
// path selection.

#include "host/Routine.h"
#include "host/Ui.h"

#include <memory>
#include <string>
#include <vector>

namespace sw {

struct FetchResult {
  bool ok = false;    // transport succeeded and the status was 2xx
  long status = 0;    // HTTP status, 0 when none arrived
  std::string error;  // error text when not ok
  std::string body;   // the bytes received
};

// One fetch in flight: its progress can be read while a routine awaits `result`.
class FetchOperation {
 public:
  virtual ~FetchOperation() = default;
  // Fraction of the body received, 0..1.
  virtual float Progress() const = 0;
  virtual bool Done() const = 0;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  // Starts an HTTP GET; co_await the result in a routine. Never blocks a frame.
  virtual Async<FetchResult> Get(const std::string& url,
                                 std::shared_ptr<FetchOperation>* operation = nullptr) = 0;
  // Decodes a PNG or JPEG; null when the bytes are not an image.
  virtual std::shared_ptr<const Texture> DecodeImage(const std::string& bytes) = 0;
};

// A parsed XML document.
class XmlNode {
 public:
  virtual ~XmlNode() = default;
  virtual std::string Name() const = 0;
  // The attribute's value, or `fallback` when absent.
  virtual std::string Attribute(const std::string& name,
                                const std::string& fallback = {}) const = 0;
  virtual bool HasAttribute(const std::string& name) const = 0;
  virtual std::string Text() const = 0;
  // Nodes matched by a simple path relative to this node ("games/game", "//game").
  virtual std::vector<std::shared_ptr<XmlNode>> Select(const std::string& path) const = 0;
};

struct XmlParseResult {
  std::shared_ptr<XmlNode> root;  // null on error
  std::string error;
};

// Parses XML text; implemented by the engine.
XmlParseResult ParseXml(const std::string& text);

}  // namespace sw
