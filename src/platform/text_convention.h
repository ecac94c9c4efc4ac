// How text files look on the host: which bytes end a line when text is read, which line end
// the program writes, whether text is UTF-8, and how the import measures how far it has read.
// The text file layer, the insertion and the import ask textConvention(); nothing else above the
// seam knows how the host keeps its text.
#pragma once
#include <stdint.h>

namespace platform {

// The bytes that end a line: CR LF, LF alone or CR alone.
enum class LineEnd : uint8_t { crLf, lf, cr };

struct TextConvention {
  // CR LF and a lone CR end a line on every host. When set, a lone LF ends a line too; when
  // not, a lone LF is an ordinary character of the line.
  bool lineFeedEndsLine;
  // The line end of every line written to a new file, and of lines appended to a file whose
  // last block holds no line end.
  LineEnd newFileLineEnd;
  // When set, lines appended to an existing file end as the file's last line end does (CR LF,
  // LF or a lone CR); when not, they end in newFileLineEnd.
  bool appendFollowsFile;
  // When set, text is UTF-8: a tagline cut to its 64 bytes never splits a character. When not,
  // text is in the PC character set, one byte a character.
  bool utf8;
  // When set, the import's figure counts the bytes it has actually read, line ends as they are,
  // and the export's the records written, in 64-bit arithmetic that does not wrap. When not, each
  // line counts its length and 2 for a CR LF, whatever it ended in, and each record one, in
  // 32-bit signed arithmetic that wraps as the DOS program's does.
  bool figureCountsBytesRead;
};

// DOS text: CR LF written, CR LF or a lone CR read, the PC character set, the figure of the DOS
// program.
inline constexpr TextConvention dosText{false, LineEnd::crLf, false, false, false};

// Unix text: LF written to new files, appends ending as the file does, LF, CR LF or a lone CR
// read, UTF-8, the figure counting the bytes read.
inline constexpr TextConvention unixText{true, LineEnd::lf, true, true, true};

// The convention of this host; the same for the whole run.
const TextConvention& textConvention();

}  // namespace platform
