// What quorvale-cli prints: the program's texts (Windows-1252 inside) turned
// into UTF-8 for a person or into JSON for a program.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_transits.h"

// A UT instant (Julian day) as "2026-12-13T07:09:31Z", and as the local date
// and clock time the settings' zone gives, "2026-12-13 02:09".
std::string UtcText(double ut);
std::string LocalText(double ut);

// ", seen 22:41–22:50" (UTF-8): the observable part of a transit's viewing
// window, on the local clock; "" when the transit is not observable.
std::string SeenPhrase(const TransitSky& sky);

// Sets "seenFrom" and "seenUntil" of a transit's JSON: that part's ends as
// UTC texts, or null.
void AddSeenJson(nlohmann::ordered_json& entry, const TransitSky& sky);

// A program text as one line for a reader: UTF-8, without its line ends
// ("\r", "\n").
std::string ReaderLine(std::string_view programText);

// The four status lines and the icon title after a refresh, one per line.
std::string StatusText();

// Every value of the last refresh, keys in a fixed order; texts in UTF-8 with
// their "\r" and "\n" kept (JSON escapes them).
nlohmann::ordered_json StatusJson();

// One line per day: date, weekday, offset from Universal Time, transit times.
std::string TransitsText(const std::vector<TransitDay>& days);

// The line said instead of an empty list: "No observable transit in the 7
// days from 2026-12-13." (`what` in the singular).
std::string NothingListedText(const std::string& what, CalendarDate first, int days);

// [{ "date": "1994-07-16", "minutes": [418, 1014], "times": ["06:58", "16:54"] }, ...]
nlohmann::ordered_json TransitsJson(const std::vector<TransitDay>& days);
