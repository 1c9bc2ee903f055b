#pragma once

#include "CommonCore/SimpleList.h"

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
class StaticFieldsInvoker {
public:
    explicit StaticFieldsInvoker(std::string methodName) : methodNames(1) {
        methodNames.Add(std::move(methodName));
    }

    template <typename... TFields>
    StaticFieldsInvoker(std::string methodName, TFields&... newFields)
        : StaticFieldsInvoker(std::move(methodName)) {
        (AddField(newFields), ...);
    }

    StaticFieldsInvoker(const StaticFieldsInvoker&) = delete;
    StaticFieldsInvoker& operator=(const StaticFieldsInvoker&) = delete;

    template <typename TField> StaticFieldsInvoker& AddField(TField& field) {
        fields.push_back({&field, &InvokeNamed<TField>});
        return *this;
    }

    StaticFieldsInvoker& AddMethod(std::string methodName) {
        methodNames.Add(std::move(methodName));
        return *this;
    }

    // Every name in order, each over every field in order.
    void Execute() const {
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

    std::vector<Field> fields;
    SimpleList<std::string> methodNames;
};

} // namespace Common
