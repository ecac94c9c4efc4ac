/* The floors of MORBEL.EXE under Wine, with the system's own calls:
 *
 *   minimal_windows [TAGFILE [MESSAGEFILE]]   one insertion: open the tag file, read one 64-byte
 *                                             record picked at random and append it as a line to
 *                                             the message file (defaults MORBEL.TAG and MSGTMP)
 *   minimal_windows /COPY SOURCE TARGET       the bytes of SOURCE into a new TARGET, 64 KiB a
 *                                             read, for an import's or export's figure
 *
 * No name codes, no console, no DOS names: only the file work that any such program has to do.
 */
#include <windows.h>

enum { RECORD_SIZE = 64 };

static int copy(const wchar_t *source, const wchar_t *target) {
  HANDLE in = CreateFileW(source, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  HANDLE out = CreateFileW(target, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  static char buffer[64 * 1024];
  DWORD got = 0, put = 0;
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) return 2;
  while (ReadFile(in, buffer, sizeof buffer, &got, NULL) && got > 0) {
    if (!WriteFile(out, buffer, got, &put, NULL) || put != got) return 101;
  }
  CloseHandle(in);
  return CloseHandle(out) ? 0 : 101;
}

int wmain(int argc, wchar_t **argv) {
  if (argc == 4 && lstrcmpiW(argv[1], L"/COPY") == 0) return copy(argv[2], argv[3]);
  const wchar_t *tag_path = argc > 1 ? argv[1] : L"MORBEL.TAG";
  const wchar_t *message_path = argc > 2 ? argv[2] : L"MSGTMP";

  HANDLE tags = CreateFileW(tag_path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  LARGE_INTEGER size;
  if (tags == INVALID_HANDLE_VALUE || !GetFileSizeEx(tags, &size) || size.QuadPart < RECORD_SIZE)
    return 2;
  SYSTEMTIME now;
  GetLocalTime(&now);
  unsigned long long count = (unsigned long long)size.QuadPart / RECORD_SIZE;
  unsigned long long k =
      ((unsigned long long)now.wMilliseconds * 2654435761ULL + now.wSecond) % count;

  char line[16 + RECORD_SIZE + 2] = "MorBEL 1.30 - ";
  DWORD prefix = lstrlenA(line), got = 0;
  LARGE_INTEGER place;
  place.QuadPart = (LONGLONG)(k * RECORD_SIZE);
  if (!SetFilePointerEx(tags, place, NULL, FILE_BEGIN) ||
      !ReadFile(tags, line + prefix, RECORD_SIZE, &got, NULL) || got != RECORD_SIZE)
    return 100;
  CloseHandle(tags);
  DWORD length = prefix + RECORD_SIZE;
  while (length > prefix && line[length - 1] == ' ') --length;
  line[length++] = '\r';
  line[length++] = '\n';

  HANDLE message = CreateFileW(message_path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                               0, NULL);
  DWORD put = 0;
  if (message == INVALID_HANDLE_VALUE) return 2;
  if (!WriteFile(message, line, length, &put, NULL) || put != length) return 101;
  return CloseHandle(message) ? 0 : 101;
}
