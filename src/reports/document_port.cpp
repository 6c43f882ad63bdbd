/*
 * Gathers a report's bytes or table rows in memory and turns them into one PDF, text or CSV
 * document when the report closes. The first Write or Row opens the report and fixes its start
 * time; Close takes the collected data, has Content build the whole document and then hands it to
 * a command, to standard output or to a file. Building comes before delivery, so a report that
 * cannot be laid out leaves its destination untouched. The free functions above the class work out
 * destinations and file names, and Close and FreeName rely on them.
 */
#include "reports/document_port.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "reports/csv_table.h"
#include "reports/pdf_pages.h"
#include "reports/print_layout.h"
#include "shell/failure.h"
#include "storage/disk.h"

namespace mv {
namespace {

// The program's name and version, as the PDF's creator.
constexpr const char* kCreator = "MORVALDEEN 1.46";
// No report needs more numbered names than this in one second.
constexpr int kMostNumbered = 1000;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw IoFailure("Cannot print to " + path + ": " + why);
}

// The empty check must come first: "pdf:" alone parses to an empty pattern.
bool IsCommand(std::string_view pattern) {
  return !pattern.empty() && pattern[0] == '|';
}

// Writes all of content to the descriptor, waiting while it takes nothing.
int WriteAllTo(int fd, std::string_view content) {
  // The result is 0 or an errno value for ErrorWords. A write may take just part of the content,
  // so done marks where the next one starts.
  for (std::size_t done = 0; done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A non-blocking descriptor that is full: poll waits without a time limit, and its result can
    // be ignored because the next write reports any fault.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    // A write that returns 0 sets no errno, so it is reported as a full device instead of being
    // retried for ever.
    return n < 0 ? errno : ENOSPC;
  }
  return 0;
}

}  // namespace

// The prefixes are matched in lower case. On false, format and pattern keep their old values;
// "pdf:" with nothing after it is still true and is refused in Close.
bool ParseDocumentDestination(std::string_view destination, DocumentFormat& format,
                              std::string& pattern) {
  struct Prefix {
    std::string_view text;
    DocumentFormat format;
  };
  static constexpr Prefix kPrefixes[] = {{"pdf:", DocumentFormat::Pdf},
                                         {"text:", DocumentFormat::Text},
                                         {"csv:", DocumentFormat::Csv}};
  for (const Prefix& p : kPrefixes) {
    if (destination.substr(0, p.text.size()) != p.text) continue;
    format = p.format;
    pattern = destination.substr(p.text.size());
    return true;
  }
  return false;
}

std::string ReportFileName(std::string_view pattern, std::string_view kind, std::string_view name,
                           std::time_t when) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // A per cent sign before any other character, or at the very end, stays as it is. Text put in
    // for a code is not scanned again, so a worksheet name holding "%d" comes out unchanged.
    if (pattern[i] != '%' || (next != 's' && next != 'n' && next != 'd' && next != '%')) {
      out += pattern[i];
      continue;
    }
    ++i;
    if (next == 's') {
      out += kind;
    } else if (next == 'n') {
      out += name;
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

bool IsFileNamePattern(std::string_view pattern) {
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    // Steps over the character after the sign, so the pair is read as ReportFileName reads it: in
    // "%%d" the second sign is used up and the d is plain text, which makes no changing name.
    const char next = pattern[++i];
    if (next == 's' || next == 'n' || next == 'd') return true;
  }
  return false;
}

std::string NumberedFileName(std::string_view path, int n) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  // A dot in a folder's name or at the start of the file name begins no extension:
  // "out.d/estimate" becomes "out.d/estimate-2" and ".estimate" becomes ".estimate-2".
  if (dot == std::string_view::npos || dot <= start) dot = path.size();
  return std::string(path.substr(0, dot)) + "-" + std::to_string(n) + std::string(path.substr(dot));
}

void ReplaceFile(const std::string& path, std::string_view content) {
  Disk disk;
  WriteWholeFile(disk, path, content, WriteFor::Report);
}

DocumentPort::DocumentPort(DocumentFormat format, std::string pattern,
                           std::function<std::time_t()> clock)
    : format_(format), pattern_(std::move(pattern)), clock_(std::move(clock)) {
  if (IsCommand(pattern_)) command_ = std::make_unique<DestinationPort>(pattern_);
}

DocumentPort::~DocumentPort() = default;

void DocumentPort::Describe(std::string_view kind, int printerType) {
  kind_ = kind;
  printerType_ = printerType;
}

// The clock is read once per report, so the %d stamp, the PDF's creation time and the age test in
// FreeName all use the same moment.
void DocumentPort::Open() {
  if (open_) return;
  open_ = true;
  started_ = clock_();
}

void DocumentPort::Row(const std::vector<std::string>& cells) {
  if (format_ != DocumentFormat::Csv) return;
  Open();
  rows_.push_back(cells);
}

// Empty output does not open a report. Bytes count for CSV too: a report that prints but gives no
// rows is open, and Content then refuses it.
void DocumentPort::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  Open();
  bytes_.append(bytes);
}

// A name made from the pattern that a report of this second (or a later
// one) has made already gets the first number free of them; an older file
// there is replaced, as the same report made again.
std::string DocumentPort::FreeName(const std::string& path) const {
  if (!IsFileNamePattern(pattern_)) return path;
  for (int n = 1; n <= kMostNumbered; ++n) {
    const std::string name = n == 1 ? path : NumberedFileName(path, n);
    struct stat st {};
    // A name is free when nothing is there, when it is not a regular file (a FIFO or device), or
    // when the file is older than the report. With a start at second 100, a file of second 99 is
    // replaced and one of second 100 leads to "-2".
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime < started_)
      return name;
  }
  Fail(path, "too many reports of the same name in one second");
}

std::string DocumentPort::Content(const std::string& bytes,
                                  const std::vector<std::vector<std::string>>& rows,
                                  const std::string& where) const {
  if (format_ == DocumentFormat::Csv) {
    // An empty table would look like a report that went through.
    if (rows.empty()) Fail(where, "this report has no table of figures for csv:");
    return CsvText(rows);
  }
  const std::vector<PrintPage> pages = LayOutReport(bytes, printerType_);
  if (format_ == DocumentFormat::Text) return PagesText(pages);
  PdfInfo info;
  info.title = about_.title;
  info.author = about_.author;
  info.creator = kCreator;
  info.created = started_;
  std::string content, error;
  if (!RenderPdf(pages, content, error, info)) Fail(where, error);
  return content;
}

void DocumentPort::Close() {
  if (!open_) return;
  // The report's state is taken out and reset before anything below can throw, so a failed report
  // leaves nothing behind for the next one.
  const std::string bytes = std::move(bytes_);
  const std::vector<std::vector<std::string>> rows = std::move(rows_);
  bytes_.clear();
  rows_.clear();
  open_ = false;
  if (command_) {
    // The whole document is made before the command starts: it gets all of
    // it or, when it fails or is given up, a message says so.
    const std::string content = Content(bytes, rows, Destination());
    try {
      command_->Write(content);
      command_->Close();
    } catch (...) {
      command_->Abandon();
      throw;
    }
    lastFile_ = pattern_;
    return;
  }
  if (pattern_ == "-") {
    if (standardOutput_ < 0)
      Fail(Destination(), "standard output is the screen; it takes reports only with --print");
    const int error = WriteAllTo(standardOutput_, Content(bytes, rows, Destination()));
    if (error != 0) Fail(Destination(), ErrorWords(error));
    lastFile_ = "standard output";
    return;
  }
  if (pattern_.empty()) Fail(Destination(), "no file name after " + Destination());
  const std::string named = ExpandHome(ReportFileName(pattern_, kind_, about_.name, started_));
  const std::string content = Content(bytes, rows, named);
  // The free name is looked for after the document is built, just before the write, and lastFile_
  // changes once the write has succeeded.
  const std::string path = FreeName(named);
  ReplaceFile(path, content);
  lastFile_ = path;
}

std::string DocumentPort::Destination() const {
  switch (format_) {
    case DocumentFormat::Pdf:
      return "pdf:" + pattern_;
    case DocumentFormat::Text:
      return "text:" + pattern_;
    default:
      return "csv:" + pattern_;
  }
}

void DocumentPort::WhileWaiting(std::function<bool()> giveUp) {
  if (command_) command_->WhileWaiting(std::move(giveUp));
}

bool DocumentPort::Cancelled() const {
  return command_ && command_->Cancelled();
}

// Nothing reaches a file or standard output before Close, so dropping the collected data is enough
// there; a command has to be told as well.
void DocumentPort::Abandon() noexcept {
  bytes_.clear();
  rows_.clear();
  open_ = false;
  if (command_) command_->Abandon();
}

}  // namespace mv
