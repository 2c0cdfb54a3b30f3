#pragma once

namespace tesnik {

// The program's version as the build's project names it ("0.43"): the window's title, the
// logo's version label and the About box show it, as the command line's --version does.
const char* ProgramVersion();

}  // namespace tesnik
