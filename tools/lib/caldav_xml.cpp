#include "lib/caldav_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCaldav = "urn:ietf:params:xml:ns:caldav";
constexpr const char* kCalendarServer = "http://calendarserver.org/ns/";

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

bool Is(const xmlNode* node, const char* ns, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr && std::strcmp(Text(node->ns->href), ns) == 0 &&
         std::strcmp(Text(node->name), name) == 0;
}

const xmlNode* Child(const xmlNode* parent, const char* ns, const char* name) {
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next)
    if (Is(child, ns, name)) return child;
  return nullptr;
}

std::string Content(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? Text(content) : "";
  xmlFree(content);
  return text;
}

// Hrefs, tokens and ETags are single words: a pretty-printing server may wrap them in blanks.
std::string Trimmed(std::string text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// "HTTP/1.1 404 Not Found" -> 404; 0 where the line holds no code.
int StatusCode(const std::string& line) {
  const std::string trimmed = Trimmed(line);
  const size_t blank = trimmed.find(' ');
  int code = 0;
  if (blank != std::string::npos) std::from_chars(trimmed.data() + blank + 1, trimmed.data() + trimmed.size(), code);
  return code;
}

void TakeProperties(const xmlNode* prop, DavEntry& entry) {
  for (const xmlNode* p = prop->children; p != nullptr; p = p->next) {
    if (Is(p, kDav, "resourcetype")) entry.collection = Child(p, kDav, "collection") != nullptr;
    else if (Is(p, kDav, "getetag")) entry.etag = Trimmed(Content(p));
    else if (Is(p, kDav, "getcontenttype")) entry.contentType = Trimmed(Content(p));
    else if (Is(p, kDav, "sync-token")) entry.syncToken = Trimmed(Content(p));
    else if (Is(p, kCalendarServer, "getctag")) entry.ctag = Trimmed(Content(p));
    else if (Is(p, kCaldav, "calendar-data")) entry.calendarData = Content(p);
  }
}

DavEntry EntryOf(const xmlNode* response) {
  DavEntry entry;
  int firstPropstat = 0;
  for (const xmlNode* part = response->children; part != nullptr; part = part->next) {
    if (Is(part, kDav, "href") && entry.href.empty()) entry.href = Trimmed(Content(part));
    if (Is(part, kDav, "status")) entry.status = StatusCode(Content(part));
    if (!Is(part, kDav, "propstat")) continue;
    const xmlNode* status = Child(part, kDav, "status");
    const int code = status != nullptr ? StatusCode(Content(status)) : 0;
    if (firstPropstat == 0) firstPropstat = code;
    const xmlNode* prop = Child(part, kDav, "prop");
    if (code / 100 != 2 || prop == nullptr) continue;
    TakeProperties(prop, entry);
    if (entry.status == 0) entry.status = code;
  }
  if (entry.status == 0) entry.status = firstPropstat;
  return entry;
}

// Without entity substitution or network access: an answer's DTD can neither fetch nor expand.
Doc Read(std::string_view xml, std::string& error) {
  if (xml.empty()) {
    error = "an empty answer";
    return nullptr;
  }
  xmlResetLastError();
  Doc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "answer.xml", nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* last = xmlGetLastError();
    error = "malformed XML";
    if (last != nullptr && last->message != nullptr)
      error += " (line " + std::to_string(last->line) + ": " + Trimmed(last->message) + ")";
    return doc;
  }
  if (doc->intSubset != nullptr) {
    error = "XML with a document type declaration, which a WebDAV answer never needs";
    doc.reset();
  }
  return doc;
}

std::string Dump(xmlDoc* doc) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
  std::string body(Text(text), static_cast<size_t>(size));
  xmlFree(text);
  return body;
}

struct Request {
  Doc doc;
  xmlNode* root;
  xmlNs* dav;
};

// A request document whose root is ns:name, with DAV: bound to "d".
Request NewRequest(const char* ns, const char* prefix, const char* name) {
  Doc doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNode* root = xmlNewNode(nullptr, BAD_CAST name);
  xmlDocSetRootElement(doc.get(), root);
  xmlNs* dav = xmlNewNs(root, BAD_CAST kDav, BAD_CAST "d");
  xmlSetNs(root, std::strcmp(ns, kDav) == 0 ? dav : xmlNewNs(root, BAD_CAST ns, BAD_CAST prefix));
  return {std::move(doc), root, dav};
}

}  // namespace

DavMultistatus ParseMultistatus(std::string_view xml) {
  DavMultistatus answer;
  Doc doc = Read(xml, answer.error);
  if (!doc) return answer;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr || !Is(root, kDav, "multistatus")) {
    answer.error = std::string("XML but no WebDAV multistatus (its root is <") +
                   (root != nullptr ? Text(root->name) : "") + ">)";
    return answer;
  }
  for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
    if (Is(node, kDav, "response")) answer.entries.push_back(EntryOf(node));
    if (Is(node, kDav, "sync-token")) answer.syncToken = Trimmed(Content(node));
  }
  return answer;
}

std::string PropfindBody() {
  Request request = NewRequest(kDav, "d", "propfind");
  xmlNs* cs = xmlNewNs(request.root, BAD_CAST kCalendarServer, BAD_CAST "cs");
  xmlNode* prop = xmlNewChild(request.root, request.dav, BAD_CAST "prop", nullptr);
  for (const char* name : {"resourcetype", "getetag", "getcontenttype", "sync-token"})
    xmlNewChild(prop, request.dav, BAD_CAST name, nullptr);
  xmlNewChild(prop, cs, BAD_CAST "getctag", nullptr);
  return Dump(request.doc.get());
}

std::string MultigetBody(const std::vector<std::string>& hrefs) {
  Request request = NewRequest(kCaldav, "c", "calendar-multiget");
  xmlNode* prop = xmlNewChild(request.root, request.dav, BAD_CAST "prop", nullptr);
  xmlNewChild(prop, request.dav, BAD_CAST "getetag", nullptr);
  xmlNewChild(prop, request.root->ns, BAD_CAST "calendar-data", nullptr);
  for (const std::string& href : hrefs) xmlNewTextChild(request.root, request.dav, BAD_CAST "href", BAD_CAST href.c_str());
  return Dump(request.doc.get());
}

std::string SyncCollectionBody(const std::string& syncToken) {
  Request request = NewRequest(kDav, "d", "sync-collection");
  xmlNewTextChild(request.root, request.dav, BAD_CAST "sync-token", BAD_CAST syncToken.c_str());
  xmlNewChild(request.root, request.dav, BAD_CAST "sync-level", BAD_CAST "1");
  xmlNode* prop = xmlNewChild(request.root, request.dav, BAD_CAST "prop", nullptr);
  xmlNewChild(prop, request.dav, BAD_CAST "getetag", nullptr);
  xmlNewChild(prop, request.dav, BAD_CAST "getcontenttype", nullptr);
  return Dump(request.doc.get());
}
