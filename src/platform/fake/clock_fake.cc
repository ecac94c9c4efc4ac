// The clock of the in-memory host: it stands still at the time the test sets.
#include "platform/clock.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"

namespace platform {

namespace fake {

namespace {

uint8_t clockHour = 0;
uint8_t clockMinute = 0;
uint8_t clockSecond = 0;
uint8_t clockHundredths = 0;

}  // namespace

void resetClock() { setTimeOfDay(0, 0, 0, 0); }

void setTimeOfDay(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths) {
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) fail("setTimeOfDay: no such time");
  clockHour = hour;
  clockMinute = minute;
  clockSecond = second;
  clockHundredths = hundredths;
}

}  // namespace fake

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  hour = fake::clockHour;
  minute = fake::clockMinute;
  second = fake::clockSecond;
  hundredths = fake::clockHundredths;
}

}  // namespace platform
