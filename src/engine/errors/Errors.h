#pragma once
#include <stdexcept>
#include <string>

namespace vantrel {

// The engine's errors. Each carries a message and a numeric id (0 throughout the engine).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message = "", int id = 0) : std::runtime_error(message), mErrorID(id) {}
    int errorID() const { return mErrorID; }
    std::string message() const { return what(); }

private:
    int mErrorID;
};

// Argument errors (the platform's ArgumentError): a value that an operation does not accept.
class ArgumentError : public Error {
public:
    explicit ArgumentError(const std::string& message = "", int id = 0) : Error(message, id) {}
};

// Range errors (the platform's RangeError): an index or count outside its range.
class RangeError : public Error {
public:
    explicit RangeError(const std::string& message = "", int id = 0) : Error(message, id) {}
};

// Illegal-operation errors (native.errors.IllegalOperationError).
class IllegalOperationError : public Error {
public:
    explicit IllegalOperationError(const std::string& message = "", int id = 0) : Error(message, id) {}
};

// Constructing a class that must not be instantiated directly.
class AbstractClassError : public Error {
public:
    explicit AbstractClassError(const std::string& message = "Cannot instantiate abstract class", int id = 0)
        : Error(message, id) {}
};

// An operation that a subclass has to provide.
class AbstractMethodError : public Error {
public:
    explicit AbstractMethodError(const std::string& message = "Method needs to be implemented in subclass",
                                 int id = 0)
        : Error(message, id) {}
};

// An operation that needs a GPU context and finds none.
class MissingContextError : public Error {
public:
    explicit MissingContextError(const std::string& message = "Engine context is missing", int id = 0)
        : Error(message, id) {}
};

} // namespace vantrel
