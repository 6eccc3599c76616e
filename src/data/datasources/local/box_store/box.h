#pragma once

#include "data/datasources/local/box_store/box_base.h"
#include "data/datasources/local/box_store/box_index.h"
#include "domain/entities/stored_object/stored_object.h"

#include <concepts>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tindaro {

/// A named box of `T` values under increasing integer keys that the store assigns. The whole
/// box lives in memory once opened; every write goes to the file first, in one transaction,
/// and reaches memory only once committed, so a failed write leaves the box as it last was.
///
/// Values go in and out as independent copies: what the box keeps cannot be edited behind its
/// back, and what it hands out is the caller's to edit. Every value stored or handed out
/// knows its key and this box (`StoredObject`).
template <typename T>
concept StoredValue = std::is_base_of_v<StoredObject, T> || requires(T value) {
    { value.storedObject } -> std::same_as<StoredObject&>;
};

template <StoredValue T>
class Box final : public BoxBase {
public:
    using Ptr = std::shared_ptr<T>;

    using BoxBase::BoxBase;

    std::size_t length() const { return values_.size(); }
    bool isEmpty() const { return values_.empty(); }
    bool containsKey(std::int64_t key) const { return values_.contains(key); }

    /// True when `value` was stored in, or read from, this very box and the box still holds
    /// its key.
    bool holdsOwnKey(const T& value) const {
        const auto& stored = storedPart(value);
        return stored.isStoredIn(identity()) && containsKey(*stored.key());
    }

    std::vector<std::int64_t> keys() const {
        std::vector<std::int64_t> keys;
        keys.reserve(values_.size());
        for (const auto& entry : values_) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    /// Copies of every value, in increasing key order.
    std::vector<Ptr> values() const {
        std::vector<Ptr> copies;
        copies.reserve(values_.size());
        const auto& adapter = adapters().template adapterFor<T>();
        for (const auto& entry : values_) {
            copies.push_back(
                std::make_shared<T>(adapter.independentCopy(*entry.second, adapters())));
        }
        return copies;
    }

    /// Visits every value in increasing key order without copying it; `visit` gets the key and
    /// the box's own value, which it must not keep.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (const auto& [key, value] : values_) {
            visit(key, static_cast<const T&>(*value));
        }
    }

    /// A copy of the value under `key`, or null.
    Ptr get(std::int64_t key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? nullptr : copyOf(*found->second);
    }

    /// Appends `value` under the next key; `value` learns its key and this box. The records
    /// under `dropped` go in the same write (keys the box does not hold are skipped).
    std::int64_t add(T& value, const std::vector<std::int64_t>& dropped = {}) {
        const auto record = adapters().write(value);
        auto kept = keptCopyOf(value);
        const auto key = insertRecord(record, dropped);
        forget(dropped);
        remember(key, std::move(kept));
        storedPart(value).attachToBox(identity(), key);
        return key;
    }

    /// Rewrites the record under `key`, which the box must hold; `value` learns the key.
    void put(std::int64_t key, T& value) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            throw std::out_of_range("box " + name() + " holds no key " + std::to_string(key));
        }
        const auto record = adapters().write(value);
        auto kept = keptCopyOf(value);
        updateRecord(key, record);
        for (const auto& [indexName, index] : indexes_) {
            index->erase(key, *found->second);
        }
        values_.erase(found);
        remember(key, std::move(kept));
        storedPart(value).attachToBox(identity(), key);
    }

    /// Removes the records under `keys` in one write; keys the box does not hold are skipped.
    /// Keys are never given out again.
    void remove(const std::vector<std::int64_t>& keys) {
        deleteRecords(keys);
        forget(keys);
    }

    /// Removes every record. Keys are never given out again.
    void clear() {
        deleteAllRecords();
        values_.clear();
        for (const auto& [indexName, index] : indexes_) {
            index->clear();
        }
    }

    /// The index called `name`, built from the box the first time it is asked for and kept in
    /// step with every write from then on.
    template <typename K, typename Hash = std::hash<K>>
    const BoxIndex<T, K, Hash>& index(const std::string& name,
                                      typename BoxIndex<T, K, Hash>::KeyOf keyOf) {
        const auto found = indexes_.find(name);
        if (found != indexes_.end()) {
            const auto* index = dynamic_cast<const BoxIndex<T, K, Hash>*>(found->second.get());
            if (index == nullptr) {
                throw std::logic_error("box index " + name + " exists with another key type");
            }
            return *index;
        }
        auto index = std::make_unique<BoxIndex<T, K, Hash>>(std::move(keyOf));
        index->reserve(values_.size());
        for (const auto& [key, value] : values_) {
            index->insert(key, *value);
        }
        const auto& result = *index;
        indexes_.emplace(name, std::move(index));
        return result;
    }

protected:
    void clearMemory() override {
        values_.clear();
        for (const auto& [indexName, index] : indexes_) {
            index->clear();
        }
    }

    void keepLoaded(std::int64_t key, const BoxValue::Record& record) override {
        auto value = std::make_shared<T>(adapters().template read<T>(record, name()));
        remember(key, std::move(value));
    }

private:
    static StoredObject& storedPart(T& value) {
        if constexpr (std::is_base_of_v<StoredObject, T>) {
            return value;
        } else {
            return value.storedObject;
        }
    }
    static const StoredObject& storedPart(const T& value) {
        if constexpr (std::is_base_of_v<StoredObject, T>) {
            return value;
        } else {
            return value.storedObject;
        }
    }

    Ptr copyOf(const T& value) const {
        return std::make_shared<T>(
            adapters().template adapterFor<T>().independentCopy(value, adapters()));
    }

    std::shared_ptr<T> keptCopyOf(const T& value) const { return copyOf(value); }

    void forget(const std::vector<std::int64_t>& keys) {
        for (const auto key : keys) {
            const auto found = values_.find(key);
            if (found == values_.end()) {
                continue;
            }
            for (const auto& [indexName, index] : indexes_) {
                index->erase(key, *found->second);
            }
            values_.erase(found);
        }
    }

    void remember(std::int64_t key, std::shared_ptr<T> value) {
        storedPart(*value).attachToBox(identity(), key);
        for (const auto& [indexName, index] : indexes_) {
            index->insert(key, *value);
        }
        values_[key] = std::move(value);
    }

    std::map<std::int64_t, std::shared_ptr<T>> values_;
    std::map<std::string, std::unique_ptr<BoxIndexBase<T>>> indexes_;
};

}  // namespace tindaro
