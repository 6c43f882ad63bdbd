/*
 * Turns an errno value into a phrase for the user; codes without wording of their own get
 * strerror's text, its first letter lowered to match the fixed phrases.
 */
#include "shell/failure.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace mv {

std::string ErrorWords(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    case EIO:
      return "the device reported an error";
    case EACCES:
    case EPERM:
      return "permission denied";
    default:
      break;
  }
  std::string text = std::strerror(err);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace mv
