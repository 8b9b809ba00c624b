#include "time/zone_table.h"

const ZoneRow ZoneTable[kZoneCount] = {
    {"  0:00 GMT Greenwich Mean Time", 0},
    {"- 1:00 A-1 Atlantic -1", 1},
    {"- 2:00 A-2 Atlantic -2", 2},
    {"- 3:00 SA3 South America -3", 3},
    {"- 4:00 AST Atlantic Standard", 4},
    {"- 5:00 EST Eastern Standard Time", 5},
    {"- 6:00 CST Central Standard Time", 6},
    {"- 7:00 MST Mountain Standard Time", 7},
    {"- 8:00 PST Pacific Standard Time", 8},
    {"- 9:00 PS9 Pacific Standard -9", 9},
    {"-10:00 HST Hawaiian Standard Time", 10},
    {"-11:00 P11 Pacific Standard -11", 11},
    {"-12:00 P12 Pacific Standard -12", 12},
    {"  1:00 CET Central European Time", -1},
    {"  2:00 E2T Europe +2", -2},
    {"  3:00 MET Middle East/Russia", -3},
    {"  4:00 A4T Asia +4", -4},
    {"  5:00 A5T Asia +5", -5},
    {"  6:00 A6T Asia +6", -6},
    {"  7:00 A7T Asia +7", -7},
    {"  8:00 AWT Austrailian Western Time", -8},
    {"  9:00 ACT Austrailian Central Time", -9},
    {" 10:00 AET Austrailian Eastern Time", -10},
    {" 11:00 A11 Austrailia/New Zealand", -11},
    {" 12:00 NZT New Zealand", -12},
};

int ZoneRowFor(std::int32_t selection) {
  return (selection >= 0 && selection < kZoneCount) ? static_cast<int>(selection) : kDefaultZoneRow;
}

// Every entry is a Sunday. US: first Sunday in April to last Sunday in October;
// UK: fourth Sunday in March to fourth Sunday in October; Europe: fourth
// Sunday in March to fourth Sunday in September.
const DstDays DstDayTable[3][kDstLastYear - kDstFirstYear + 1] = {
    //  1993       1994       1995       1996       1997
    {{94, 304}, {93, 303}, {92, 302}, {98, 301}, {96, 299}},  // US
    {{87, 297}, {86, 296}, {85, 295}, {84, 301}, {82, 299}},  // UK
    {{87, 269}, {86, 268}, {85, 267}, {84, 266}, {82, 271}},  // Europe
};
