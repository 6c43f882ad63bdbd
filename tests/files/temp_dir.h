// A fresh directory for one test, removed with everything in it afterwards.
// It lies one level inside a folder of its own, so that even a test whose
// refusal of "../x" breaks writes nothing outside what it removes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace mv::test {

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mv-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    path = root + "/work";
    ::mkdir(path.c_str(), 0700);
  }
  ~TempDir() {
    ::chmod(root.c_str(), 0700);
    ::chmod(path.c_str(), 0700);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }

  void Write(const std::string& name, const std::string& data) const {
    std::ofstream(*this / name, std::ios::binary) << data;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the directory, hidden ones included.
  std::set<std::string> Names(const std::string& sub = ".") const {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(*this / sub))
      out.insert(e.path().filename().string());
    return out;
  }
  mode_t Mode(const std::string& name) const {
    struct stat st {};
    ::stat((*this / name).c_str(), &st);
    return st.st_mode & 07777;
  }

  std::string root;  // what the test owns and removes
  std::string path;  // the directory the test works in, inside root
};

}  // namespace mv::test
