// The XML reader behind host/Web.h: pugixml documents with XPath selection. Documents come from
// the network, so nothing here recurses over the tree: walks go by sibling and parent links.
#include "host/Web.h"

#include <pugixml.hpp>

namespace sw {
namespace {

// Deeper documents are refused; a feed needs three levels.
constexpr int kMaxXmlDepth = 256;

// The next node after `node` in document order below `top`, or null at the end. `depth` follows
// the walk's level below `top`.
pugi::xml_node NextInTree(pugi::xml_node node, pugi::xml_node top, int& depth) {
  if (pugi::xml_node child = node.first_child()) {
    ++depth;
    return child;
  }
  while (node != top) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    node = node.parent();
    --depth;
  }
  return {};
}

class PugiNode final : public XmlNode {
 public:
  PugiNode(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node node)
      : mDoc(std::move(doc)), mNode(node) {}

  std::string Name() const override { return mNode.name(); }
  std::string Attribute(const std::string& name, const std::string& fallback) const override {
    pugi::xml_attribute a = mNode.attribute(name.c_str());
    return a ? std::string(a.value()) : fallback;
  }
  bool HasAttribute(const std::string& name) const override {
    return static_cast<bool>(mNode.attribute(name.c_str()));
  }
  // The text of the node and all its descendants, in document order.
  std::string Text() const override {
    std::string out;
    Collect(mNode, out);
    return out;
  }
  std::vector<std::shared_ptr<XmlNode>> Select(const std::string& path) const override {
    std::vector<std::shared_ptr<XmlNode>> out;
    try {
      for (const pugi::xpath_node& found : mNode.select_nodes(path.c_str()))
        if (found.node()) out.push_back(std::make_shared<PugiNode>(mDoc, found.node()));
    } catch (const pugi::xpath_exception&) {
      out.clear();  // a malformed path selects nothing
    }
    return out;
  }

 private:
  static void Collect(pugi::xml_node top, std::string& out) {
    int depth = 0;
    for (pugi::xml_node node = NextInTree(top, top, depth); node;
         node = NextInTree(node, top, depth))
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
  }

  std::shared_ptr<const pugi::xml_document> mDoc;
  pugi::xml_node mNode;
};

}  // namespace

XmlParseResult ParseXml(const std::string& text) {
  auto doc = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size());
  XmlParseResult result;
  if (!parsed) {
    result.error =
        std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    return result;
  }
  if (!doc->document_element()) {
    result.error = "the document has no root element";
    return result;
  }
  int depth = 0;
  for (pugi::xml_node node = *doc; node; node = NextInTree(node, *doc, depth)) {
    if (depth > kMaxXmlDepth) {
      result.error = "the elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels";
      return result;
    }
  }
  result.root = std::make_shared<PugiNode>(doc, *doc);
  return result;
}

}  // namespace sw
