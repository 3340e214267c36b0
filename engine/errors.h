// The error classes of the program. Every failure is an exception carrying one
// message text; there are no error codes. Each class can name itself, which the
// start-up failure box shows. Nothing here catches or displays anything.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tavlora {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define TAVLORA_ERROR_CLASS(Name, Base)                                   \
    class Name : public Base {                                            \
    public:                                                               \
        using Base::Base;                                                 \
        const char* ClassName() const noexcept override { return #Name; } \
    }

TAVLORA_ERROR_CLASS(EConvertError, Exception);
TAVLORA_ERROR_CLASS(EAbort, Exception);  // silent: the shell shows nothing for it
TAVLORA_ERROR_CLASS(EExternal, Exception);
TAVLORA_ERROR_CLASS(EMathError, EExternal);

#undef TAVLORA_ERROR_CLASS

// The arithmetic errors carry fixed messages.
#define TAVLORA_MATH_ERROR_CLASS(Name, Text)                              \
    class Name : public EMathError {                                      \
    public:                                                               \
        Name() : EMathError(Text) {}                                      \
        using EMathError::EMathError;                                     \
        const char* ClassName() const noexcept override { return #Name; } \
    }

TAVLORA_MATH_ERROR_CLASS(EInvalidOp, "Invalid floating point operation");
TAVLORA_MATH_ERROR_CLASS(EZeroDivide, "Floating point division by zero");
TAVLORA_MATH_ERROR_CLASS(EOverflow, "Floating point overflow");
TAVLORA_MATH_ERROR_CLASS(EUnderflow, "Floating point underflow");

#undef TAVLORA_MATH_ERROR_CLASS

}  // namespace tavlora
