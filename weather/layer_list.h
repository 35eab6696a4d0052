// A report's layer list: a few layers live inside the report itself, more go to one heap
// block. Reading a weather file makes thousands of reports; a heap block per list, and zeroing
// layers that the file fills next, dominated it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace vp {

// Asks for layers that the caller fills at once (left unset instead of zeroed).
struct ForOverwrite {};

template <class T, size_t Inline>
class LayerList {
    static_assert(std::is_trivially_copyable_v<T> && Inline > 0);

  public:
    LayerList() {}
    explicit LayerList(size_t n) { resize(n); }
    // n layers, element 0 cleared and the rest left for the caller to fill.
    LayerList(size_t n, ForOverwrite) {
        Reserve(n);
        size_ = static_cast<uint32_t>(n);
        if (n > 0) data()[0] = T{};
    }
    LayerList(std::initializer_list<T> layers) { Assign(layers.begin(), layers.size()); }
    LayerList(const LayerList& o) { Assign(o.begin(), o.size()); }
    LayerList(LayerList&& o) noexcept { Take(o); }
    LayerList& operator=(const LayerList& o) {
        if (this != &o) Assign(o.begin(), o.size());
        return *this;
    }
    LayerList& operator=(LayerList&& o) noexcept {
        if (this != &o) {
            heap_.reset();
            capacity_ = 0;
            Take(o);
        }
        return *this;
    }
    LayerList& operator=(std::initializer_list<T> layers) {
        Assign(layers.begin(), layers.size());
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return heap_ ? heap_.get() : inline_; }
    const T* data() const { return heap_ ? heap_.get() : inline_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    void push_back(const T& layer) {
        const T copy = layer;  // the layer may be one of ours
        if (size_ == Capacity()) Grow(std::max<size_t>(2 * size_, Inline + 1));
        data()[size_++] = copy;
    }

    void resize(size_t n) {
        if (n > Capacity()) Grow(n);
        std::fill(data() + std::min<size_t>(size_, n), data() + n, T{});
        size_ = static_cast<uint32_t>(n);
    }

    friend bool operator==(const LayerList& a, const LayerList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    size_t Capacity() const { return heap_ ? capacity_ : Inline; }
    // Room for n layers, the present ones kept.
    void Grow(size_t n) {
        auto block = std::make_unique_for_overwrite<T[]>(n);
        std::copy_n(data(), size_, block.get());
        heap_ = std::move(block);
        capacity_ = static_cast<uint32_t>(n);
    }
    // Room for n layers on an empty list.
    void Reserve(size_t n) {
        if (n > Capacity()) Grow(n);
    }
    void Assign(const T* first, size_t n) {
        size_ = 0;
        if (n <= Inline) heap_.reset();
        Reserve(n);
        std::copy_n(first, n, data());
        size_ = static_cast<uint32_t>(n);
    }
    // Moves o's layers here (this list empty, without a block); o is left empty.
    void Take(LayerList& o) {
        size_ = o.size_;
        if (o.heap_) {
            heap_ = std::move(o.heap_);
            capacity_ = o.capacity_;
        } else {
            std::copy_n(o.inline_, o.size_, inline_);
        }
        o.size_ = 0;
        o.capacity_ = 0;
    }

    std::unique_ptr<T[]> heap_;  // set when the layers went beyond the inline room
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;  // of heap_
    union {
        T inline_[Inline];  // set only up to size_
    };
};

}  // namespace vp
