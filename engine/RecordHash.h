#pragma once

#include <QHashFunctions>
#include <optional>

namespace kestro {

// Hash combining for the value records: every field in declaration order,
// an absent optional hashing differently from any present value.
class RecordHash {
public:
    explicit RecordHash(size_t seed) : seed_(seed) {}

    template <typename T>
    RecordHash& add(const T& value) {
        seed_ = QtPrivate::QHashCombine()(seed_, value);
        return *this;
    }

    template <typename T>
    RecordHash& add(const std::optional<T>& value) {
        add(value.has_value());
        if (value) {
            add(*value);
        }
        return *this;
    }

    size_t value() const { return seed_; }

private:
    size_t seed_;
};

}  // namespace kestro
