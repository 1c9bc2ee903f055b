#pragma once

#include "CommonCore/SimpleList.h"

#include <cstdint>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

namespace Detail {

template <typename T>
concept HasClearListeners = requires(T& member) {
    member.ClearListeners();
};

template <typename T>
concept HasClearProvider = requires(T& member) {
    member.ClearProvider();
};

} // namespace Detail

// Runs named operations over the channels of one channel class at start-up. A channel class lists
// its channels explicitly, in declaration order, since C++ cannot enumerate static members. A name
// runs on every member whose type has that operation and silently skips the rest; the operations
// that can be asked for by name are "ClearListeners" and "ClearProvider".
//
// Every invoker in the program is listed (All) with where it was declared and how often it ran, so a
// test can prove that each channel class's start-up operation is registered: a channel class whose
// invokers never run at start-up has been forgotten.
class StaticFieldsInvoker {
public:
    // The first operation's name; where the invoker is declared is taken from the declaration.
    struct FirstMethod {
        FirstMethod(const char* methodName, std::source_location place = std::source_location::current())
            : name(methodName), where(place) {}
        FirstMethod(std::string methodName, std::source_location place = std::source_location::current())
            : name(std::move(methodName)), where(place) {}
        std::string name;
        std::source_location where;
    };

    explicit StaticFieldsInvoker(FirstMethod methodName) : methodNames(1), where(methodName.where) {
        methodNames.Add(std::move(methodName.name));
        std::lock_guard lock(RegistryLock());
        Registry().push_back(this);
    }

    template <typename... TFields>
    StaticFieldsInvoker(FirstMethod methodName, TFields&... newFields)
        : StaticFieldsInvoker(std::move(methodName)) {
        (AddField(newFields), ...);
    }

    ~StaticFieldsInvoker() {
        std::lock_guard lock(RegistryLock());
        std::erase(Registry(), this);
    }

    StaticFieldsInvoker(const StaticFieldsInvoker&) = delete;
    StaticFieldsInvoker& operator=(const StaticFieldsInvoker&) = delete;

    // Every invoker that exists now, in the order they were made.
    static std::vector<const StaticFieldsInvoker*> All() {
        std::lock_guard lock(RegistryLock());
        return Registry();
    }

    // How many times Execute has run.
    int64_t Executions() const { return executions; }
    // "file:line" of the declaration.
    std::string Where() const { return std::string(where.file_name()) + ":" + std::to_string(where.line()); }
    std::string_view FirstMethodName() const { return methodNames[0]; }

    template <typename TField> StaticFieldsInvoker& AddField(TField& field) {
        fields.push_back({&field, &InvokeNamed<TField>});
        return *this;
    }

    StaticFieldsInvoker& AddMethod(std::string methodName) {
        methodNames.Add(std::move(methodName));
        return *this;
    }

    // Every name in order, each over every field in order.
    void Execute() {
        ++executions;
        for (int32_t n = 0; n < methodNames.Count(); ++n) {
            for (const Field& field : fields) {
                field.invoke(field.target, methodNames[n]);
            }
        }
    }

private:
    struct Field {
        void* target;
        void (*invoke)(void* target, std::string_view methodName);
    };

    template <typename TField> static void InvokeNamed(void* target, std::string_view methodName) {
        [[maybe_unused]] TField& field = *static_cast<TField*>(target);
        if constexpr (Detail::HasClearListeners<TField>) {
            if (methodName == "ClearListeners") {
                field.ClearListeners();
            }
        }
        if constexpr (Detail::HasClearProvider<TField>) {
            if (methodName == "ClearProvider") {
                field.ClearProvider();
            }
        }
    }

    static std::vector<const StaticFieldsInvoker*>& Registry() {
        static std::vector<const StaticFieldsInvoker*> invokers;
        return invokers;
    }
    static std::mutex& RegistryLock() {
        static std::mutex lock;
        return lock;
    }

    std::vector<Field> fields;
    SimpleList<std::string> methodNames;
    std::source_location where;
    int64_t executions = 0;
};

} // namespace Common
