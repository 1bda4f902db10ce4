#pragma once

#include <cstdint>
#include <string>

// Text functions counting characters (code points of UTF-8 text); positions are 1-based.
namespace fw {

int Len(const std::string& s);
std::string Left(const std::string& s, int count);
std::string Right(const std::string& s, int count);
std::string Mid(const std::string& s, int start);            // from start to the end
std::string Mid(const std::string& s, int start, int count); // count characters from start
int InStr(const std::string& s, const std::string& find);    // 0 when absent; "" finds nothing
int InStr(int start, const std::string& s, const std::string& find);
std::string NthField(const std::string& s, const std::string& separator, int n);
// Fields are what lies between separators, so there is one more field than separators: "" is one
// empty field. Matching is exact (case-sensitive), as in InStr.
int CountFields(const std::string& s, const std::string& separator);
double Val(const std::string& s); // the number at the start, 0 when there is none
// Val as an int: its fraction dropped, and a number beyond int's range held at the nearer end.
int IntegerAtStart(const std::string& s);
std::string Str(std::int64_t value);
std::string Str(double value);
std::string Chr(std::uint32_t codePoint);
std::uint32_t Asc(const std::string& s); // first character, 0 for ""
// The text without the spaces at its start; tabs and other blanks stay.
std::string WithoutLeadingSpaces(const std::string& s);

// A real number becomes an integer by dropping its fraction, everywhere.
std::int64_t ToInteger(double value);

// Replaces bytes that are not UTF-8 with U+FFFD.
std::string ValidUtf8(const std::string& s);
// The text as one line: each line feed and carriage return becomes a space.
std::string SingleLine(const std::string& s);
// The bytes as a URL carries them: letters, digits, "-._~" and the characters of alsoPlain stand
// as they are, every other byte as "%" and two upper-case hex digits.
std::string PercentEncode(const std::string& s, const std::string& alsoPlain = "");

} // namespace fw
