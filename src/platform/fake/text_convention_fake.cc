// The text convention of the in-memory machine: DOS's, unless a test gives it another.
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"
#include "platform/text_convention.h"

namespace platform {

namespace fake {

namespace {

TextConvention convention = dosText;

}  // namespace

void resetTextConvention() { convention = dosText; }

void setTextConvention(const TextConvention& chosen) { convention = chosen; }

}  // namespace fake

const TextConvention& textConvention() { return fake::convention; }

}  // namespace platform
