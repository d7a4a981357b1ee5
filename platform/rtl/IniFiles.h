#pragma once
// INI files with the rules of the original platform's profile functions:
// - section and key names compare without regard to case (Windows-1250 letters);
//   sections and keys keep their file order; the first of duplicate names wins;
// - blanks around names, around "=" and at the line end are not part of a name
//   or value; on reading, one pair of enclosing double or single quotes is
//   dropped from a value;
// - a line starting with ";" is a comment; lines before the first section are
//   kept but belong to no section;
// - values are Windows-1250 bytes; reading accepts LF, CR LF and lone CR; the
//   file is written with CR LF, keeping comments, blank lines and untouched
//   lines as they were.
// - the writer never writes what its reader would parse differently: a value
//   keeps every byte but line breaks (which become blanks), quoted when
//   enclosing blanks or quotes would be lost; a key beginning with "[" or ";"
//   or holding "=" raises EIniFileException.
// File names are program strings (Windows-1250, "\" or "/"), resolved through
// platform/rtl/Files.h; saves are atomic.
#include "platform/rtl/Exception.h"
#include "platform/rtl/ObjectCore.h"

#include <memory>
#include <string>
#include <string_view>

class TStrings;
class TIniDocument;

KORVANE_EXCEPTION(EIniFileException, Exception)

class TCustomIniFile : public TObject {
    K_DECLARE_CLASS(TCustomIniFile)
public:
    explicit TCustomIniFile(std::string fileName);
    ~TCustomIniFile() override;

    const std::string& FileName() const { return fileName_; }

    // Default when the key is missing or has no "="; an empty value is "".
    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view defaultValue) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    // Decimal, or hexadecimal with "$" or "0x"; the default when not a number.
    int ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    // Any non-zero number is true; written as "1" or "0".
    bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;
    void WriteBool(std::string_view section, std::string_view ident, bool value);
    // With the decimal separator of the format settings.
    double ReadFloat(std::string_view section, std::string_view ident, double defaultValue) const;
    void WriteFloat(std::string_view section, std::string_view ident, double value);

    // Each fills `strings` (cleared first): the section's keys, the section
    // names, or the section's "key=value" lines (values read as ReadString does).
    void ReadSection(std::string_view section, TStrings& strings) const;
    void ReadSections(TStrings& strings) const;
    void ReadSectionValues(std::string_view section, TStrings& strings) const;

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view ident);
    // True when the section has at least one key, as the original tests it.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;

    virtual void UpdateFile() = 0;

protected:
    // Called before every read and after every change.
    virtual void beforeRead() const {}
    virtual void afterChange() {}

    const std::string fileName_;
    std::unique_ptr<TIniDocument> doc_;
};

// Reads the file when it changed on disk and writes every change at once. A
// change that cannot be written (read-only or missing folder) fails silently and
// is dropped, as the original's profile writes do; the file is not created
// until something is written.
class TIniFile : public TCustomIniFile {
    K_DECLARE_CLASS(TIniFile)
public:
    explicit TIniFile(std::string fileName);
    ~TIniFile() override;

    // Nothing is pending: every change is already on disk.
    void UpdateFile() override {}

protected:
    void beforeRead() const override;
    void afterChange() override;

private:
    void reload() const;
    struct Stamp;
    std::unique_ptr<Stamp> stamp_;
};

// Reads the file once; changes stay in memory until UpdateFile, which raises
// EFCreateError or EInOutError when the file cannot be written.
class TMemIniFile : public TCustomIniFile {
    K_DECLARE_CLASS(TMemIniFile)
public:
    explicit TMemIniFile(std::string fileName);
    ~TMemIniFile() override;

    void UpdateFile() override;
    void Clear();
    // The file's lines (as UpdateFile would write them) and back.
    void GetStrings(TStrings& list) const;
    void SetStrings(const TStrings& list);
    // The same as text, each line followed by CR LF.
    std::string Text() const;
    void SetText(std::string_view text);
};
