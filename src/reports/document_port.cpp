#include "reports/document_port.h"

#include "reports/pdf_pages.h"
#include "reports/print_layout.h"
#include "shell/failure.h"
#include "storage/disk.h"

namespace mv {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw IoFailure("Cannot print to " + path + ": " + why);
}

}  // namespace

bool ParseDocumentDestination(std::string_view destination, DocumentFormat& format,
                              std::string& pattern) {
  struct Prefix {
    std::string_view text;
    DocumentFormat format;
  };
  static constexpr Prefix kPrefixes[] = {{"pdf:", DocumentFormat::Pdf},
                                         {"text:", DocumentFormat::Text}};
  for (const Prefix& p : kPrefixes) {
    if (destination.substr(0, p.text.size()) != p.text) continue;
    format = p.format;
    pattern = destination.substr(p.text.size());
    return true;
  }
  return false;
}

std::string ReportFileName(std::string_view pattern, std::string_view kind, std::time_t when) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] != '%' || (next != 's' && next != 'd' && next != '%')) {
      out += pattern[i];
      continue;
    }
    ++i;
    if (next == 's') {
      out += kind;
    } else if (next == 'd') {
      std::tm local{};
      ::localtime_r(&when, &local);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
      out += stamp;
    } else {
      out += '%';
    }
  }
  return out;
}

void ReplaceFile(const std::string& path, std::string_view content) {
  Disk disk;
  WriteWholeFile(disk, path, content, WriteFor::Report);
}

DocumentPort::DocumentPort(DocumentFormat format, std::string pattern,
                           std::function<std::time_t()> clock)
    : format_(format), pattern_(std::move(pattern)), clock_(std::move(clock)) {}

void DocumentPort::Describe(std::string_view kind, int printerType) {
  kind_ = kind;
  printerType_ = printerType;
}

void DocumentPort::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!open_) {
    open_ = true;
    started_ = clock_();
  }
  bytes_.append(bytes);
}

void DocumentPort::Close() {
  if (!open_) return;
  const std::string bytes = std::move(bytes_);
  Abandon();
  const std::vector<PrintPage> pages = LayOutReport(bytes, printerType_);
  const std::string path = ReportFileName(pattern_, kind_, started_);
  std::string content;
  if (format_ == DocumentFormat::Text) {
    content = PagesText(pages);
  } else {
    std::string error;
    if (!RenderPdf(pages, content, error)) Fail(path, error);
  }
  ReplaceFile(path, content);
  lastFile_ = path;
}

std::string DocumentPort::Destination() const {
  return (format_ == DocumentFormat::Pdf ? "pdf:" : "text:") + pattern_;
}

void DocumentPort::Abandon() noexcept {
  bytes_.clear();
  open_ = false;
}

}  // namespace mv
