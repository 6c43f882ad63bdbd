// What a pdf: or text: report does with what is at its path, run as a user
// who is not root: a file is replaced as a save replaces it, a FIFO or a
// device is written into, and what may not be replaced is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "files/temp_dir.h"
#include "reports/printer_port.h"
#include "shell/failure.h"
#include "support/unprivileged.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

// Sends one short report to many kinds of destination through a single table-driven test and
// compares both the message that comes back and what is left on disk. A first print to a plain new
// file gives the text that later cases expect. For each case a fresh Place is made, arrange puts
// something at the path, the print runs inside AsUnprivileged, and check inspects the result while
// the Place still holds its descriptors open. PrintOutcome turns a failure into text, so that
// success and refusal are compared the same way.
const std::string kReport = "ESTIMATE OF SELLER'S NET\r\n" + std::string(40, '=') + "\r\n";
const std::string kOld = "OLD\n";

// "" when the report went to the destination, else what the failure says.
std::string PrintOutcome(const std::string& destination) {
  // Made outside the try: a failure thrown here is not turned into an outcome but leaves the
  // function.
  const std::unique_ptr<PrinterPort> port = MakePrinterPort(destination);
  try {
    port->Write(kReport);
    // Inside the try as well, so that a failure that shows only at the end still counts as the
    // outcome.
    port->Close();
    return "";
  } catch (const RunTimeFailure& f) {
    port->Abandon();
    return f.what();
  }
}

// What can be read from fd now.
std::string Drain(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string out;
  char buf[4096];
  // Without O_NONBLOCK an empty pipe whose writer is still open would block here; with it read
  // gives -1 and the loop ends, as it does on 0 at end of file.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
  return out;
}

// Uses lstat, so a symbolic link reports itself and not its target. The zeroed st makes a missing
// path give 0, which is no file type.
mode_t Kind(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & S_IFMT;
}

// What one case works with. Descriptors stay -1 until arrange opens them, and the destructor
// closes them before dir is destroyed, since a destructor's body runs before its members go.
struct Place {
  TempDir dir;
  std::string text;  // the report as a plain new file holds it
  int reader = -1;   // the other end of a FIFO, a pty or a pipe
  int writer = -1;   // a pipe's end for the print's standard output
  ~Place() {
    if (reader >= 0) ::close(reader);
    if (writer >= 0) ::close(writer);
  }
  std::string operator/(const std::string& name) const { return dir / name; }
};

// A file of nobody's when the tests run as root, so that nobody may keep
// its owner and group.
void GiveToNobody(const std::string& path) {
  // Without root there is nothing to change: the files already belong to the user who prints. A
  // failed ASSERT leaves only this helper, not the case that called it.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
}

TEST(ReportDestinations, EachKindOfPath) {
  TempDir plain;
  // The / binds tighter than the +, so the path is built first and "text:" is put before it.
  ASSERT_EQ(PrintOutcome("text:" + plain / "r.txt"), "");
  const std::string text = plain.Read("r.txt");
  ASSERT_FALSE(text.empty());

  // Members are filled in order, so a case with its own print must also spell out format, even
  // when it is the default "text:".
  const struct Case {
    const char* name;
    std::function<std::string(Place&)> arrange;  // the path printed to
    std::string refusal;                         // after "Cannot print to PATH: "
    std::function<void(Place&)> check;
    const char* format = "text:";
    // The print as the case makes it; PrintOutcome when null.
    std::function<std::string(Place&, const std::string&)> print = nullptr;
  } cases[] = {
      {"symbolic link",
       [](Place& p) {
         // The link's target is relative, so it is resolved from the link's own folder. The print
         // has to change target.txt and leave r.txt a link.
         p.dir.Write("target.txt", kOld);
         fs::create_symlink("target.txt", p / "r.txt");
         return p / "r.txt";
       },
       "",
       [](Place& p) {
         // With an error code, read_symlink returns an empty path if r.txt is no longer a link, so
         // the checks below still run instead of an exception ending the test.
         std::error_code ec;
         EXPECT_EQ(fs::read_symlink(p / "r.txt", ec), "target.txt");
         EXPECT_EQ(p.dir.Read("target.txt"), p.text);
         EXPECT_EQ(p.dir.Names(), (std::set<std::string>{"r.txt", "target.txt"}));
       }},
      {"symbolic link, a PDF",
       [](Place& p) {
         p.dir.Write("target.pdf", kOld);
         fs::create_symlink("target.pdf", p / "r.pdf");
         return p / "r.pdf";
       },
       "",
       [](Place& p) {
         EXPECT_EQ(Kind(p / "r.pdf"), S_IFLNK);
         // A PDF's bytes are not those of p.text, so only its opening signature is compared.
         EXPECT_EQ(p.dir.Read("target.pdf").substr(0, 5), "%PDF-");
         EXPECT_EQ(p.dir.Names(), (std::set<std::string>{"r.pdf", "target.pdf"}));
       },
       "pdf:"},
      {"FIFO with a reader",
       [](Place& p) {
         EXPECT_EQ(::mkfifo((p / "r.txt").c_str(), 0666), 0);
         // O_NONBLOCK lets the open return with no writer yet. Nothing reads until check, so the
         // report must fit in the pipe's buffer; kReport is only 68 bytes.
         p.reader = ::open((p / "r.txt").c_str(), O_RDONLY | O_NONBLOCK);
         return p / "r.txt";
       },
       "",
       [](Place& p) {
         EXPECT_EQ(Drain(p.reader), p.text);
         EXPECT_EQ(Kind(p / "r.txt"), S_IFIFO);
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       }},
      {"FIFO that nothing reads",
       [](Place& p) {
         // A blocking open for writing would wait here for ever, so this case also shows that the
         // print comes back.
         EXPECT_EQ(::mkfifo((p / "r.txt").c_str(), 0666), 0);
         return p / "r.txt";
       },
       "nothing reads from it",
       [](Place& p) {
         EXPECT_EQ(Kind(p / "r.txt"), S_IFIFO);
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       }},
      {"terminal device (a pty of the test's own)",
       [](Place& p) {
         p.reader = ::posix_openpt(O_RDWR | O_NOCTTY);
         EXPECT_GE(p.reader, 0);
         EXPECT_EQ(::grantpt(p.reader), 0);
         EXPECT_EQ(::unlockpt(p.reader), 0);
         const std::string device = ::ptsname(p.reader);
         termios raw{};  // the bytes as they are, no CR added
         ::tcgetattr(p.reader, &raw);
         ::cfmakeraw(&raw);
         ::tcsetattr(p.reader, TCSANOW, &raw);
         // grantpt gives the device to the user running the test; when that is root, nobody could
         // not open it without this.
         GiveToNobody(device);
         return device;
       },
       "",
       [](Place& p) {
         EXPECT_EQ(Drain(p.reader), p.text);
         EXPECT_EQ(Kind(::ptsname(p.reader)), S_IFCHR);
       }},
      {"standard output",
       [](Place& p) {
         // A pipe of the test's own, one that nobody may open again.
         EXPECT_EQ(::mkfifo((p / "pipe").c_str(), 0666), 0);
         p.reader = ::open((p / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
         // Opened after the reader: a blocking open for writing waits until the FIFO has one.
         p.writer = ::open((p / "pipe").c_str(), O_WRONLY);
         return std::string("/dev/stdout");
       },
       "",
       [](Place& p) {
         EXPECT_EQ(Drain(p.reader), p.text);
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"pipe"});
       },
       "text:",
       [](Place& p, const std::string& destination) {
         // Descriptor 1 is the pipe only while the print runs, and is put back before the test
         // framework writes again.
         const int saved = ::dup(STDOUT_FILENO);
         ::dup2(p.writer, STDOUT_FILENO);
         const std::string said = PrintOutcome(destination);
         ::dup2(saved, STDOUT_FILENO);
         ::close(saved);
         return said;
       }},
      {"read-only file",
       [](Place& p) {
         // The folder is open to everyone, so a rename over the file would succeed; the refusal
         // has to come from the file's own mode.
         p.dir.Write("r.txt", kOld);
         ::chmod((p / "r.txt").c_str(), 0444);
         return p / "r.txt";
       },
       "the file is read-only",
       [](Place& p) {
         EXPECT_EQ(p.dir.Read("r.txt"), kOld);
         EXPECT_EQ(p.dir.Mode("r.txt"), 0444u);
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       }},
      {"file only its owner reads",
       [](Place& p) {
         p.dir.Write("r.txt", kOld);
         GiveToNobody(p / "r.txt");
         ::chmod((p / "r.txt").c_str(), 0600);
         return p / "r.txt";
       },
       "",
       [](Place& p) {
         EXPECT_EQ(p.dir.Read("r.txt"), p.text);
         EXPECT_EQ(p.dir.Mode("r.txt"), 0600u);
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       }},
      {"set-group-id file",
       [](Place& p) {
         p.dir.Write("r.txt", kOld);
         // The owner changes before the mode is set, because chown may clear the set-group-id bit.
         GiveToNobody(p / "r.txt");
         ::chmod((p / "r.txt").c_str(), 02664);
         return p / "r.txt";
       },
       "",
       [](Place& p) {
         EXPECT_EQ(p.dir.Read("r.txt"), p.text);
         EXPECT_EQ(p.dir.Mode("r.txt"), 02664u);
       }},
      {"folder",
       [](Place& p) {
         fs::create_directory(p / "r.txt");
         return p / "r.txt";
       },
       "it is a folder",
       [](Place& p) {
         EXPECT_TRUE(fs::is_directory(p / "r.txt"));
         EXPECT_TRUE(fs::is_empty(p / "r.txt"));
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       }},
      {"what a killed print left",
       [](Place& p) {
         // The check wants r.txt alone in the folder, so the print must also remove this leftover.
         p.dir.Write(".morvaldeen-" + std::to_string(EndedProcess()) + "-0.tmp", "half");
         return p / "r.txt";
       },
       "",
       [](Place& p) {
         EXPECT_EQ(p.dir.Read("r.txt"), p.text);
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       }},
      {"file size limit on the way",
       [](Place& p) {
         p.dir.Write("r.txt", kOld);
         return p / "r.txt";
       },
       "the disk is full",
       [](Place& p) {
         EXPECT_EQ(p.dir.Read("r.txt"), kOld);  // the old report whole
         EXPECT_EQ(p.dir.Names(), std::set<std::string>{"r.txt"});
       },
       "text:",
       [](Place&, const std::string& destination) {
         // Ignored, the signal no longer kills the process, and a write past the limit fails with
         // EFBIG instead.
         const auto old = ::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit drops, to 10 bytes against a 68-byte report; keeping the hard limit
         // lets the old value be restored without root.
         const rlimit small{10, limit.rlim_max};
         ::setrlimit(RLIMIT_FSIZE, &small);
         const std::string said = PrintOutcome(destination);
         ::setrlimit(RLIMIT_FSIZE, &limit);
         ::signal(SIGXFSZ, old);
         return said;
       }},
      {"name of 255 characters", [](Place& p) { return p / (std::string(251, 'r') + ".txt"); }, "",
       [](Place& p) {
         // 251 + 4 = 255 is the usual longest file name on Linux, so a temporary name made by
         // lengthening this one would be refused.
         EXPECT_EQ(p.dir.Read(std::string(251, 'r') + ".txt"), p.text);
         EXPECT_EQ(p.dir.Names().size(), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place p;
    p.text = text;
    ::chmod(p.dir.root.c_str(), 0777);
    ::chmod(p.dir.path.c_str(), 0777);
    // With a usual mask of 022, mkfifo's 0666 would become 0644 and the unprivileged print could
    // not write to a FIFO made by root.
    const mode_t mask = ::umask(0);
    const std::string path = c.arrange(p);
    ::umask(mask);
    const std::string destination = c.format + path;
    const std::string said = AsUnprivileged(
        [&] { return c.print ? c.print(p, destination) : PrintOutcome(destination); });
    // The message names the path without its format prefix, as in "Cannot print to PATH: it is a
    // folder"; an empty refusal means that the print must succeed.
    EXPECT_EQ(said, c.refusal.empty() ? "" : "Cannot print to " + path + ": " + c.refusal);
    c.check(p);
  }
}

}  // namespace
}  // namespace mv::test
