#pragma once
// String routines with the original library's semantics, on Windows-1250 bytes.
// Positions are 1-based; 0 means "not found".
#include <cstdint>
#include <string>
#include <string_view>

int Pos(std::string_view sub, std::string_view s);
// Pos starting at a 1-based offset (PosEx).
int PosEx(std::string_view sub, std::string_view s, int offset = 1);
std::string Copy(std::string_view s, int index, int count);
void Delete(std::string& s, int index, int count);
void Insert(std::string_view sub, std::string& s, int index);

// Trimming removes characters up to and including the blank (all control characters).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// A-Z and a-z only.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Every letter of Windows-1250.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// <0, 0, >0; CompareText ignores the case of A-Z.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Ignores the case of every Windows-1250 letter.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

std::string IntToStr(int64_t value);
std::string IntToHex(int64_t value, int digits);
// Accepts leading blanks, a sign, and "$" or "0x" hexadecimal; raises EConvertError
// "'X' is not a valid integer value" otherwise, or when out of the 32-bit range.
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
bool TryStrToInt(std::string_view s, int& value);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, unsigned flags);

std::string QuotedStr(std::string_view s);
std::string AnsiQuotedStr(std::string_view s, char quote);

// File name parts; "\", "/" and ":" all separate, as paths of either kind reach them.
std::string ExtractFilePath(std::string_view fileName);
std::string ExtractFileDir(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
std::string ExtractFileExt(std::string_view fileName);
std::string ChangeFileExt(std::string_view fileName, std::string_view ext);
std::string IncludeTrailingBackslash(std::string_view s);
std::string ExcludeTrailingBackslash(std::string_view s);

// Character class helpers on bytes.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char UpCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
inline char LoCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
