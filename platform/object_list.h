#pragma once
// Object lists: the ordered lists of shared object references that every game class keeps.
//
// - Iteration follows insertion order, visits elements appended during it, and skips elements
//   removed during it (removal leaves a hole that is compacted once no iteration is running).
// - Each<U>() visits only the elements that are a U.
// - Remove takes out the given object itself (identity); removing an unlisted one is harmless.
// - Sort is stable.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <class T> class ObjectList {
  public:
    using Ptr = std::shared_ptr<T>;

    void AddLast(Ptr p) { items_.push_back(std::move(p)); }

    // Takes out the first element that is this very object; true when one was listed.
    bool Remove(const T* p) {
        for (auto& item : items_) {
            if (item && item.get() == p) {
                if (iterating_ > 0)
                    item.reset();
                else
                    items_.erase(items_.begin() + (&item - items_.data()));
                return true;
            }
        }
        return false;
    }
    bool Remove(const Ptr& p) { return Remove(p.get()); }

    void Clear() {
        if (iterating_ > 0)
            for (auto& item : items_) item.reset();
        else
            items_.clear();
    }

    int Count() const {
        return static_cast<int>(
            std::count_if(items_.begin(), items_.end(), [](const Ptr& i) { return i != nullptr; }));
    }
    bool Empty() const { return Count() == 0; }

    // The n-th listed element (from 0), nullptr past the end.
    Ptr At(int n) const {
        for (const auto& item : items_)
            if (item && n-- == 0) return item;
        return nullptr;
    }
    Ptr First() const { return At(0); }
    Ptr Last() const {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (*it) return *it;
        return nullptr;
    }

    // Stable sort by a strict "comes before" comparison of two elements.
    template <class Less> void Sort(Less less) {
        Compact();
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const Ptr& a, const Ptr& b) { return less(*a, *b); });
    }

    template <class U> class Range {
      public:
        class Iterator {
          public:
            Iterator(ObjectList* list, size_t i) : list_(list), i_(i) { Settle(); }
            std::shared_ptr<U> operator*() const {
                return std::dynamic_pointer_cast<U>(list_->items_[i_]);
            }
            Iterator& operator++() {
                ++i_;
                Settle();
                return *this;
            }
            bool operator!=(const Iterator&) const { return i_ < list_->items_.size(); }

          private:
            void Settle() {
                while (i_ < list_->items_.size() &&
                       !(list_->items_[i_] && dynamic_cast<U*>(list_->items_[i_].get())))
                    ++i_;
            }
            ObjectList* list_;
            size_t i_;
        };
        explicit Range(ObjectList* list) : list_(list) { ++list_->iterating_; }
        ~Range() {
            if (--list_->iterating_ == 0) list_->Compact();
        }
        Range(const Range&) = delete;
        Range& operator=(const Range&) = delete;
        Iterator begin() { return Iterator(list_, 0); }
        Iterator end() { return Iterator(list_, 0); }

      private:
        ObjectList* list_;
    };

    // for (auto p : list.Each()) ... or list.Each<Derived>() for one class only.
    template <class U = T> Range<U> Each() { return Range<U>(this); }

    // A copy of the listed elements, for callers that want a snapshot.
    std::vector<Ptr> ToVector() const {
        std::vector<Ptr> v;
        for (const auto& item : items_)
            if (item) v.push_back(item);
        return v;
    }

  private:
    void Compact() {
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    }

    std::vector<Ptr> items_;
    int iterating_ = 0;
};
