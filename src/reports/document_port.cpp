/*
 * Gathers a printed report in memory and turns it into one PDF or text file. Describe supplies the
 * kind and printer type, Write collects the bytes, and Close lays them out, builds the file name
 * and passes the content to ReplaceFile. Nothing is written to disk before Close, so Abandon just
 * drops the bytes.
 */
#include "reports/document_port.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "reports/pdf_pages.h"
#include "reports/print_layout.h"
#include "shell/failure.h"

namespace mv {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw IoFailure("Cannot print to " + path + ": " + why);
}

}  // namespace

// On false, format and pattern are left as they were. The prefixes are matched in lower case.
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
    // Any other per cent sign is copied as it stands, including one at the very end, where next is
    // '\0'.
    if (pattern[i] != '%' || (next != 's' && next != 'd' && next != '%')) {
      out += pattern[i];
      continue;
    }
    // Steps over the letter as well, so "%%s" gives "%s" and not the kind.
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
  // The process number keeps two running programs from writing the same temporary file.
  const std::string temp = path + ".part-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) Fail(path, ErrorWords(errno));
  int error = 0;
  // write may take just part of the data, so the loop goes on from done; an interrupted call is
  // tried again.
  for (std::size_t done = 0; done < content.size() && error == 0;) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      error = errno;
  }
  // Synced before the rename, so that the final name does not come to stand for data still
  // unwritten.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    Fail(path, ErrorWords(error));
  }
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
    // The name's date and time are those of the first bytes, not of the close.
    started_ = clock_();
  }
  bytes_.append(bytes);
}

void DocumentPort::Close() {
  if (!open_) return;
  const std::string bytes = std::move(bytes_);
  // Reset before the steps that can throw, so a failed report leaves the port ready for the next.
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
  // Set last, so after a failure it still names the previous document.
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
