#pragma once
// The script language's tokenizer: token codes, the keyword table, comments,
// strings and numbers, and the compile error every compiler message uses.
#include "platform/rtl/Exception.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Raised by the tokenizer, the compiler, the program reader and the machine.
KORVANE_EXCEPTION(ECompilerError, Exception)

namespace HalTok {
// Token codes. A single-character token's code is the character itself.
enum : int32_t {
    End = 0,
    Identifier = 256,
    String = 257,
    Number = 258,
    ResConst = 261,
    Hex = 262,

    kwProgram = 1000,
    kwLabel = 1001,
    kwGoto = 1002,
    kwVar = 1003,
    kwBegin = 1004,
    kwEnd = 1005,
    kwAnd = 1006,
    kwOr = 1007,
    kwXor = 1008,
    kwNot = 1009,
    kwShl = 1010,
    kwShr = 1011,
    kwDiv = 1012,
    kwMod = 1013,
    kwTrue = 1014,
    kwFalse = 1015,
    kwIf = 1016,
    kwThen = 1017,
    kwElse = 1018,
    kwWhile = 1019,
    kwRepeat = 1020,
    kwUntil = 1021,
    kwFor = 1022,
    kwTo = 1023,
    kwDownTo = 1024,
    kwDo = 1025,
    kwNil = 1027,
    kwInitialization = 1031,
    kwFinalization = 1032,
    kwClass = 1033,
    kwType = 1034,
    kwConstructor = 1035,
    kwDestructor = 1036,
    kwUses = 1037,
    kwUnit = 1038,
    kwInterface = 1039,
    kwImplementation = 1040,
    kwProcedure = 1041,
    kwPrivate = 1042,
    kwPublic = 1043,
    kwProtected = 1044,
    kwPublished = 1045,
    kwFunction = 1046,
    kwConst = 1047,
    kwProperty = 1048,
    kwVirtual = 1049,
    kwOverride = 1050,
    kwDynamic = 1051,
    kwRecord = 1052,
    kwForward = 1053,
    kwIndex = 1054,
    kwRead = 1055,
    kwWrite = 1056,
    kwStored = 1057,
    kwDefault = 1058,
    kwAbstract = 1059,
    kwStdcall = 1069,

    FirstKeyword = 1000,
    LastKeyword = 1069,
};

inline bool isKeyword(int32_t code) {
    return code >= FirstKeyword && code <= LastKeyword;
}
} // namespace HalTok

struct HalToken {
    int32_t code = HalTok::End;
    // Identifier, keyword and resident constant: the word in upper case; string:
    // the characters between the quotes; number: the digits; hex: the digits
    // after "0x"; single character: that character; end of text: empty.
    std::string text;
    // Resident constant: its index in the constant registry.
    int32_t constIndex = 0;
};

// The keyword table: the code of an upper-case word, or 0 when it is no keyword.
int32_t halKeywordCode(std::string_view upperWord);
// The keyword as the table stores it ("Program", "DownTo", "stdcall"), or "".
std::string_view halKeywordName(int32_t code);

class THalTokenizer {
public:
    // Index of an upper-case resident-constant name, or -1.
    using ConstLookup = std::function<int32_t(const std::string& upperName)>;
    // Called before every token; the engine's hook dispatches the
    // application's pending interface messages from there, throttled.
    using MessageHook = std::function<void()>;

    explicit THalTokenizer(std::string source);

    void setConstLookup(ConstLookup lookup) { constLookup_ = std::move(lookup); }
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

    HalToken Next();
    // As Next, then the position goes back; the hexadecimal flag stays as the
    // token left it.
    HalToken Peek();
    // Reads a token and raises "Spodziewano się średnika" unless it is ";".
    void ExpectSemicolon();
    // Raises ECompilerError "Błąd składni w (line): CR LF message.".
    [[noreturn]] void RaiseError(const std::string& message) const;

    // 1 + the line feeds among the characters consumed so far, a peeked token
    // included.
    int Line() const;
    size_t Position() const { return pos_; }
    bool HexFlag() const { return hex_; }

private:
    char readChar();
    char peekChar() const;
    void backUp(size_t count);
    HalToken scan();

    std::string src_;
    size_t pos_ = 0; // characters consumed; may pass the end (the end reads as 0)
    bool hex_ = false;
    size_t seen_ = 0; // end of the furthest token scanned, peeks included
    ConstLookup constLookup_;
    MessageHook messageHook_;

    // The last peeked token, so the Next that follows a Peek does not scan again.
    bool cached_ = false;
    size_t cacheStart_ = 0, cacheEnd_ = 0;
    bool cacheHexBefore_ = false, cacheHexAfter_ = false;
    HalToken cacheToken_;
};

// A UTF-8 literal as the program's Windows-1250 text (for the Polish messages).
std::string halText(const char* utf8);
// Format(message, [arg]) for the messages with one "%s".
std::string halFormat(std::string_view message, std::string_view arg);
