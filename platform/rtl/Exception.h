#pragma once
// The run-time library's exceptions: one base class with a message, as the
// original library's, and the silent abort.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    const char* what() const noexcept override { return message_.c_str(); }
    // Class name as the original library reports it (scripts and logs show it).
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define KORVANE_EXCEPTION(Name, Base)                                                              \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    };

// Ends the current action silently: handlers drop it without a message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(std::string m) : Exception(std::move(m)) {}
    const char* ClassName() const noexcept override { return "EAbort"; }
};

KORVANE_EXCEPTION(EConvertError, Exception)
KORVANE_EXCEPTION(EListError, Exception)
KORVANE_EXCEPTION(EStringListError, Exception)
KORVANE_EXCEPTION(EInOutError, Exception)
KORVANE_EXCEPTION(EFOpenError, Exception)
KORVANE_EXCEPTION(EFCreateError, Exception)
KORVANE_EXCEPTION(EOSError, Exception)
KORVANE_EXCEPTION(EInvalidOperation, Exception)
KORVANE_EXCEPTION(EIntError, Exception)
KORVANE_EXCEPTION(EDivByZero, EIntError)
KORVANE_EXCEPTION(ERangeError, EIntError)
KORVANE_EXCEPTION(EIntOverflow, EIntError)
KORVANE_EXCEPTION(EMathError, Exception)
KORVANE_EXCEPTION(EZeroDivide, EMathError)
KORVANE_EXCEPTION(EOverflow, EMathError)
KORVANE_EXCEPTION(EInvalidOp, EMathError)
KORVANE_EXCEPTION(EClassNotFound, Exception)
// "Out of memory": an allocation failed (a script's string or array too large).
KORVANE_EXCEPTION(EOutOfMemory, Exception)

// Raises EAbort.
[[noreturn]] void Abort();
