// The command tail: splitting into arguments and the choice of a branch, over arbitrary bytes.
// The split is compared with a reference split of its own (runs of bytes 33-255); the choice is
// checked against the arguments it was made from, and the host's command line must make the
// same choice wherever the DOS program's rules give anything but the usage hint.
#include <string>
#include <vector>

#include "driver/commandline.h"
#include "driver/host_commands.h"
#include "fuzz_support.h"
#include "support/text.h"

using morbel::argument;
using morbel::argumentCount;
using morbel::Branch;
using morbel::chooseBranch;
using morbel::CommandChoice;
using morbel::Str;
using morbel::upperCase;

namespace {

std::vector<std::string> referenceSplit(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] > 32) {
      word += static_cast<char>(data[i]);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool hasLowerCaseLetter(const Str& s) {
  for (uint8_t i = 0; i < s.length; ++i) {
    if (s[i] >= 'a' && s[i] <= 'z') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> words = referenceSplit(data, size);
  const size_t count = argumentCount(data, size);
  FUZZ_CHECK(count == words.size());

  auto expected = [&](size_t number) {
    return number >= 1 && number <= words.size() ? words[number - 1].substr(0, 255) : std::string();
  };
  // The first arguments, the last one and the first past the end.
  for (size_t number = 0; number <= count + 1; ++number) {
    if (number > 8 && number + 1 < count) number = count - 1;
    FUZZ_CHECK(fuzz::toString(argument(data, size, number)) == expected(number));
  }

  const CommandChoice choice = chooseBranch(data, size);
  const Str u1 = upperCase(fuzz::toStr(expected(1).data(), expected(1).size()));
  const Str u2 = upperCase(fuzz::toStr(expected(2).data(), expected(2).size()));
  const Str u3 = upperCase(fuzz::toStr(expected(3).data(), expected(3).size()));
  switch (choice.branch) {
    case Branch::help:
      FUZZ_CHECK(u1 == Str("/H") || expected(1) == "?");
      break;
    case Branch::importText:
    case Branch::exportText:
      FUZZ_CHECK(count == 2);
      FUZZ_CHECK(u1 == Str(choice.branch == Branch::importText ? "/A" : "/C"));
      FUZZ_CHECK(fuzz::toString(choice.argument) == expected(2));
      break;
    case Branch::insertion:
      FUZZ_CHECK(count <= 3);
      FUZZ_CHECK(!hasLowerCaseLetter(choice.messageFilePath));
      FUZZ_CHECK(choice.messageFilePath == Str("MSGTMP") || choice.messageFilePath == u2 ||
                 choice.messageFilePath == u3);
      FUZZ_CHECK(!choice.blankLine || u1 == Str("/B") || u3 == Str("/B"));
      // Arguments that name no other file and ask for no empty line are a usage error.
      FUZZ_CHECK(count == 0 || choice.blankLine || !(choice.messageFilePath == Str("MSGTMP")));
      break;
    case Branch::usage:
      FUZZ_CHECK(count != 0);
      break;
    default:
      FUZZ_CHECK(!"a branch outside the five");
  }

  const CommandChoice host = morbel::chooseHostCommand(data, size);
  if (choice.branch != Branch::usage) {
    FUZZ_CHECK(host.branch == choice.branch);
    FUZZ_CHECK(host.argument == choice.argument);
    FUZZ_CHECK(host.messageFilePath == choice.messageFilePath);
    FUZZ_CHECK(host.blankLine == choice.blankLine);
    FUZZ_CHECK(host.answer == 0);
    FUZZ_CHECK(host.standardStream == (expected(2) == "-" && (choice.branch == Branch::importText ||
                                                              choice.branch == Branch::exportText)));
  }
  return 0;
}
