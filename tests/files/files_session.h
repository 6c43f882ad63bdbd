// A program context whose net sheet files live in a fresh directory.
#pragma once

#include <string>

#include "files/temp_dir.h"
#include "storage/net_format.h"
#include "support/faulty_disk.h"
#include "support/session.h"

namespace mv::test {

struct FilesSession : Session {
  explicit FilesSession(const std::string& keys = {}) : Session(keys), disk(dir.path) {
    app.disk = &disk;
  }
  // A net sheet file holding ws.
  void Keep(const std::string& name, const Worksheet& ws) const {
    dir.Write(name, WriteNetSheet(ws));
  }
  TempDir dir;
  FaultyDisk disk;
};

}  // namespace mv::test
