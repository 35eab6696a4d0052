// A report's layer list: a few layers live inside the report itself, more go to the heap.
// Reading a weather file makes thousands of reports; three heap blocks each dominated it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace vp {

template <class T, size_t Inline>
class LayerList {
  public:
    LayerList() = default;
    explicit LayerList(size_t n) { resize(n); }
    LayerList(std::initializer_list<T> layers) { Assign(layers.begin(), layers.end()); }
    LayerList(const LayerList&) = default;
    LayerList(LayerList&& o) noexcept
        : inline_(o.inline_), size_(o.size_), heap_(std::move(o.heap_)) {
        o.size_ = 0;
    }
    LayerList& operator=(const LayerList&) = default;
    LayerList& operator=(LayerList&& o) noexcept {
        if (this != &o) {
            inline_ = o.inline_;
            size_ = o.size_;
            heap_ = std::move(o.heap_);
            o.size_ = 0;
            o.heap_.clear();
        }
        return *this;
    }
    LayerList& operator=(std::initializer_list<T> layers) {
        Assign(layers.begin(), layers.end());
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return OnHeap() ? heap_.data() : inline_.data(); }
    const T* data() const { return OnHeap() ? heap_.data() : inline_.data(); }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    void push_back(const T& layer) {
        const T copy = layer;  // the layer may be one of ours
        if (size_ < Inline) {
            inline_[size_++] = copy;
            return;
        }
        if (size_ == Inline) heap_.assign(inline_.begin(), inline_.end());
        heap_.push_back(copy);
        ++size_;
    }

    void resize(size_t n) {
        if (n <= Inline) {
            if (OnHeap()) {
                std::copy_n(heap_.begin(), n, inline_.begin());
                heap_.clear();
            } else {
                std::fill(inline_.begin() + size_, inline_.begin() + std::max(n, size_), T{});
            }
        } else {
            if (!OnHeap()) heap_.assign(inline_.begin(), inline_.begin() + size_);
            heap_.resize(n);
        }
        size_ = n;
    }

    friend bool operator==(const LayerList& a, const LayerList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    bool OnHeap() const { return size_ > Inline; }
    template <class It>
    void Assign(It first, It last) {
        resize(0);
        for (; first != last; ++first) push_back(*first);
    }

    std::array<T, Inline> inline_{};
    size_t size_ = 0;
    std::vector<T> heap_;
};

}  // namespace vp
