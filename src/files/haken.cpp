/*
 * Keeps one program-wide hook set, built on first use, and answers font checks through its
 * optional font slot.
 */
#include "files/haken.h"

#include "base/log.h"

namespace files {

Haken& haken() {
  static Haken h;
  return h;
}

bool FontExist(const std::string& name) {
  base::LogAufruf("FontExist", name);
  const Haken& h = haken();
  return h.SchriftVorhanden ? h.SchriftVorhanden(name) : true;
}

}  // namespace files
