// The printer channel, the control sequences, readiness, and the real port
// on files and pipes.
#include "reports/printer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/temp_dir.h"
#include "reports/printer_port.h"
#include "shell/failure.h"
#include "support/memory_port.h"

// The clocks of this test program (all but the CPU-time ones) run ahead by
// as much as a test asks, for everything it calls: minutes of waiting pass on
// the code's clock in a moment of the test's.
namespace {
std::atomic<std::int64_t> clockAheadNs{0};
}  // namespace

extern "C" int clock_gettime(clockid_t id, timespec* ts) noexcept {
  using Real = int (*)(clockid_t, timespec*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "clock_gettime"));
  const int rc = real(id, ts);
  const std::int64_t ahead = clockAheadNs.load();
  if (rc == 0 && ahead != 0 && id >= 0 && id != CLOCK_PROCESS_CPUTIME_ID &&
      id != CLOCK_THREAD_CPUTIME_ID) {
    const std::int64_t ns = ts->tv_nsec + ahead % 1000000000;
    ts->tv_sec += static_cast<time_t>(ahead / 1000000000 + ns / 1000000000);
    ts->tv_nsec = static_cast<long>(ns % 1000000000);
  }
  return rc;
}

namespace mv {
namespace {

// Moves the clocks on while it lives; they are back to the true time after.
struct ClockAhead {
  ClockAhead() = default;
  ClockAhead(const ClockAhead&) = delete;
  ClockAhead& operator=(const ClockAhead&) = delete;
  ~ClockAhead() { clockAheadNs = 0; }
  void Add(std::chrono::nanoseconds d) { clockAheadNs += d.count(); }
};

struct Channel {
  MemoryPort port;
  PrinterChannel ch{port, 0};
};

TEST(PrinterChannel, TabToColumn65FromColumn15) {
  struct Case {
    int written;  // characters written after tabbing to 15
    std::string expected;
  } cases[] = {
      {51, "\r\n" + std::string(64, ' ')},
      {50, ""},
      {49, " "},
  };
  for (const Case& c : cases) {
    Channel t;
    t.ch.Tab(15);
    t.ch.Text(std::string(static_cast<std::size_t>(c.written), 'x'));
    const std::string before = t.port.bytes;
    t.ch.Tab(65);
    EXPECT_EQ(t.port.bytes.substr(before.size()), c.expected) << c.written;
    EXPECT_EQ(t.ch.Column(), 64) << c.written;
  }
}

TEST(PrinterChannel, ControlBytesAndTheColumn) {
  Channel t;
  t.ch.Text("abc");
  t.ch.Text("\x1b\x0f");
  EXPECT_EQ(t.ch.Column(), 3);
  t.ch.Text("\n\f");
  EXPECT_EQ(t.ch.Column(), 3);
  t.ch.Text("\x1b\r\n");
  EXPECT_EQ(t.ch.Column(), 0);
  t.ch.Text("\x1b(s10H\xb3");  // printable bytes of a sequence count, so do CP437 ones
  EXPECT_EQ(t.ch.Column(), 6);
  t.ch.Tab(7);
  EXPECT_EQ(t.ch.Column(), 6);
  EXPECT_EQ(t.port.bytes, "abc\x1b\x0f\n\f\x1b\r\n\x1b(s10H\xb3");
}

TEST(PrinterChannel, NumbersWithAndWithoutPicture) {
  struct Case {
    float value;
    const char* plain;
  } cases[] = {
      {2.5f, " 2.5 "},  {-1, "-1 "},        {0, " 0 "},        {0.5f, " .5 "},
      {1500, " 1500 "}, {-12.5f, "-12.5 "}, {2.25f, " 2.25 "}, {12345678, " 1.234568E+07 "}};
  for (const Case& c : cases) {
    Channel t;
    t.ch.Plain(c.value);
    EXPECT_EQ(t.port.bytes, c.plain) << c.value;
  }
  Channel t;
  t.ch.Number("$#######.##", {125000.0f});
  EXPECT_EQ(t.port.bytes, "$ 125000.00");
  EXPECT_EQ(t.ch.Column(), 11);
}

TEST(Sequences, BytesForEachFamily) {
  using enum Sequence;
  struct Case {
    Sequence s;
    std::string epson, laser;
  } cases[] = {
      {ReportSetUp,
       "\x12\r\n\x1b"
       "0\r\n",
       "\x1b"
       "E\x1b(s12H\x1b&l8D\r\n"},
      {FhaPage1SetUp,
       "\x12\r\n\x1b"
       "0\r\n",
       "\x1b"
       "E\x1b[\x1b&l8D\x1b(s10H"},
      {FhaPage2SetUp,
       "\x12\r\n\x1b"
       "0\r\n",
       ""},
      {FinePrint, "\x1b\x0f\r\n", "\x1b(s16.66H"},
      {FinePrintLineEnd, "\x1b\x0f\r\n", "\x1b(s16.66H\r\n"},
      {FootnoteLeadIn, "\x1b\r\n", "\x1b\r\n"},
      {FootnoteLeadOut, "\x1b\n", "\x1b\n"},
      {FhaAfterSignatures, "\x1b\x0f", "\x1b(s10H\r\n"},
      {BuyerAfterSignatures, "\x1b\x0f\r\n", "\x1b(s12H\x1b&l8D\r\n"},
      {PageEnd, "\f\r\n", "\f\r\n"},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.s);
    EXPECT_EQ(SequenceBytes(c.s, 0), c.epson) << n;
    EXPECT_EQ(SequenceBytes(c.s, 1), c.epson) << n;
    EXPECT_EQ(SequenceBytes(c.s, 2), c.laser) << n;
    for (int other : {3, 7, -1})
      EXPECT_EQ(SequenceBytes(c.s, other), c.s == PageEnd ? "\f\r\n" : "") << n << " " << other;
  }
}

TEST(Readiness, StatusByteAsSignedWordOver28672) {
  for (int status = 0; status < 256; ++status) {
    const bool ready = status >= 0x70 && status <= 0x90;
    EXPECT_EQ(ReadyFromStatus(static_cast<std::uint8_t>(status)), ready ? 1 : 0) << status;
  }
  for (int status : {0x90, 0x80, 0x70})
    EXPECT_EQ(ReadyFromStatus(static_cast<std::uint8_t>(status)), 1);
  for (int status : {0x10, 0x30, 0x08, 0xD0})
    EXPECT_EQ(ReadyFromStatus(static_cast<std::uint8_t>(status)), 0);
}

TEST(Readiness, LinuxStatusToPcStatus) {
  struct Case {
    int raw;
    std::uint8_t pc;
    bool ready;
  } lp[] = {
      {0xDF, 0x90, true},   // idle, selected
      {0x5F, 0x10, false},  // busy
      {0xFF, 0xB0, false},  // paper out
      {0xD7, 0x98, false},  // error
      {0xCF, 0x80, true},   // not selected
      {0x1DF, 0x90, true},  // only the low byte counts
  };
  for (const Case& c : lp) {
    EXPECT_EQ(PcStatusFromLp(c.raw), c.pc) << c.raw;
    EXPECT_EQ(ReadyFromStatus(PcStatusFromLp(c.raw)), c.ready ? 1 : 0) << c.raw;
  }
  Case usb[] = {
      {0x18, 0x90, true},                       // selected, no error
      {0x38, 0xB0, false},                      // paper empty
      {0x10, 0x98, false},                      // error
      {0xFF, 0xB0, false}, {0x00, 0x88, true},  // the error bit alone still lies in 0x70 to 0x90
  };
  for (const Case& c : usb) {
    EXPECT_EQ(PcStatusFromUsb(c.raw), c.pc) << c.raw;
    EXPECT_EQ(ReadyFromStatus(PcStatusFromUsb(c.raw)), c.ready ? 1 : 0) << c.raw;
  }
}

TEST(Destination, OptionThenEnvironmentThenSpoolFile) {
  EXPECT_EQ(ChoosePrinterDestination("/dev/usb/lp0", "|lp"), "/dev/usb/lp0");
  EXPECT_EQ(ChoosePrinterDestination(nullptr, "|lp -d q -o raw -"), "|lp -d q -o raw -");
  EXPECT_EQ(ChoosePrinterDestination(nullptr, ""), "morvaldeen.prn");
  EXPECT_EQ(ChoosePrinterDestination(nullptr, nullptr), "morvaldeen.prn");
}

class RealPort : public ::testing::Test {
 protected:
  void SetUp() override {
    ::signal(SIGPIPE, SIG_IGN);  // as MakePrinterPort does for the program
    dir_ = tmp_.path;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  test::TempDir tmp_;  // removed with all in it, whatever the test did
  std::filesystem::path dir_;
};

TEST_F(RealPort, FileIsAppendedReportAfterReport) {
  const std::string file = Path("spool.prn");
  DestinationPort port(file);
  EXPECT_EQ(port.Status(), 0x90);
  port.Close();  // nothing sent: no file
  EXPECT_FALSE(std::filesystem::exists(file));
  port.Write("first\r\n");
  port.Close();
  port.Write("second");
  port.Write(std::string(40000, 'x'));  // past the buffer
  port.Close();
  port.Close();
  EXPECT_EQ(Read(file), "first\r\nsecond" + std::string(40000, 'x'));
}

TEST_F(RealPort, PipeGetsTheReportOnItsInput) {
  const std::string file = Path("piped.prn");
  DestinationPort port("|cat > '" + file + "'");
  EXPECT_EQ(port.Status(), 0x90);
  const std::string report = "report\r\n\x1b\x0f" + std::string(100000, 'y') + "\f\r\n";
  port.Write(report);
  port.Close();
  EXPECT_EQ(Read(file), report);
}

TEST_F(RealPort, CommandThatFailsIsAFailure) {
  struct Case {
    std::string command;
    std::size_t bytes;
  } cases[] = {
      {"|exit 3", 10},      // fails after taking nothing
      {"|exit 0", 200000},  // stops reading: the write fails, no signal ends us
      {"|cat >/dev/null; exit 1", 10},
      {"|no-such-command-here", 10},
      {"|kill -9 $$", 10},
  };
  for (const Case& c : cases) {
    DestinationPort port(c.command);
    EXPECT_THROW(
        {
          port.Write(std::string(c.bytes, 'z'));
          port.Close();
        },
        RunTimeFailure)
        << c.command;
    port.Abandon();
    // The port is usable again afterwards.
    DestinationPort again("|cat >/dev/null");
    again.Write("ok");
    EXPECT_NO_THROW(again.Close());
  }
}

// No time limit: a command that reads late, and slowly, gets the whole
// report; a command that never reads waits until the user gives it up, and
// only then is it ended.
TEST_F(RealPort, SlowCommandsGetTheWholeReportUnlessGivenUp) {
  const std::string file = Path("late.prn");
  const std::string go = Path("go");
  const std::string report(300000, 'r');  // several pipe buffers
  {
    // The command starts reading only once a minute has gone by on the
    // port's clock, which every wait moves on by five seconds.
    ClockAhead clock;
    const auto start = std::chrono::steady_clock::now();
    DestinationPort late("|until [ -e '" + go + "' ]; do sleep 0.01; done; cat > '" + file + "'");
    int waits = 0;
    late.WhileWaiting([&] {
      clock.Add(std::chrono::seconds(5));
      if (++waits == 12) std::ofstream{go};
      return false;
    });
    late.Write(report);
    EXPECT_NO_THROW(late.Close());
    EXPECT_FALSE(late.Cancelled());
    EXPECT_GE(waits, 12);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
    EXPECT_EQ(Read(file), report);
  }

  DestinationPort stalled("|sleep 30");
  const auto start = std::chrono::steady_clock::now();
  stalled.WhileWaiting(
      [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200); });
  stalled.Write(report);
  stalled.Write("more");  // nothing is sent once given up
  EXPECT_NO_THROW(stalled.Close());
  EXPECT_TRUE(stalled.Cancelled());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A report that fails part-way into a file leaves the file as it was.
TEST_F(RealPort, FileIsCutBackWhenAReportFails) {
  const std::string file = Path("spool.prn");
  { std::ofstream(file, std::ios::binary) << "earlier report\f\r\n"; }
  {
    DestinationPort port(file);
    port.Write(std::string(40000, 'x'));  // past the buffer: on the disk already
    port.Abandon();
    EXPECT_EQ(Read(file), "earlier report\f\r\n");
    port.Write("next\f\r\n");
    port.Close();
  }
  // A report that got through stays, also once the port is gone.
  EXPECT_EQ(Read(file), "earlier report\f\r\nnext\f\r\n");
  // A file the report made goes with it.
  {
    DestinationPort fresh(Path("new.prn"));
    fresh.Write(std::string(40000, 'x'));
    fresh.Abandon();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("new.prn")));

  // The disk fills up half-way (a file size limit, in a child of its own).
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{30000, 30000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    DestinationPort full(file);
    try {
      full.Write(std::string(100000, 'y'));
      full.Close();
    } catch (const IoFailure& f) {
      full.Abandon();
      ::_exit(std::string(f.what()) == "Cannot print to " + file + ": the disk is full" ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Read(file), "earlier report\f\r\nnext\f\r\n");
}

TEST_F(RealPort, UnwritableDestinationsFailAtTheFirstByte) {
  const std::string fifo = Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& dest : {Path("no/such/dir/file"), dir_.string(), fifo}) {
    DestinationPort port(dest);
    EXPECT_EQ(port.Status(), 0x90) << dest;
    EXPECT_THROW(port.Write("x"), RunTimeFailure) << dest;
    port.Abandon();
  }
}

// An unplugged printer device is not ready, and nothing is made in /dev.
TEST_F(RealPort, MissingDeviceIsNotReady) {
  const std::string missing = "/dev/mv-no-such-printer-" + std::to_string(::getpid());
  DestinationPort port(missing);
  EXPECT_EQ(ReadyFromStatus(port.Status()), 0);
  EXPECT_THROW(port.Write("x"), RunTimeFailure);
  port.Abandon();
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(RealPort, OtherCharacterDevicesCountAsReady) {
  DestinationPort port("/dev/null");
  EXPECT_EQ(port.Status(), 0x90);
  port.Write("discarded");
  EXPECT_NO_THROW(port.Close());
}

}  // namespace
}  // namespace mv
