#pragma once

#include "platform/ui/Guard.h"

#include <QPointer>
#include <QString>

#include <map>
#include <stdexcept>

namespace ui {

// A control array: controls of one kind reached by index (cmdOptions[3]), as the windows name them.
// Indexes need not start at 0 nor be contiguous. Elements are held weakly: a control destroyed
// with its window drops out. BuildControls fills the array afresh at every Load (Add replaces).
template <class T>
class ControlArray {
public:
    // Puts a control at an index, replacing any control there.
    void Add(int index, T* control) { items_[index] = control; }
    void Clear() { items_.clear(); }

    // The control at an index; an index without a control raises std::out_of_range.
    T* operator[](int index) const
    {
        auto it = items_.find(index);
        if (it == items_.end() || it->second.isNull())
            throw std::out_of_range(
                QStringLiteral("Control array element '%1' doesn't exist").arg(index).toStdString());
        return it->second.data();
    }
    bool Contains(int index) const
    {
        auto it = items_.find(index);
        return it != items_.end() && !it->second.isNull();
    }
    int Count() const
    {
        int n = 0;
        for (const auto& [index, control] : items_)
            n += control.isNull() ? 0 : 1;
        return n;
    }
    // Lowest and highest index in use; -1 when empty.
    int LBound() const
    {
        for (const auto& [index, control] : items_)
            if (!control.isNull())
                return index;
        return -1;
    }
    int UBound() const
    {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (!it->second.isNull())
                return it->first;
        return -1;
    }
    // The index of a control of the array, -1 when it is not one.
    int IndexOf(const QObject* control) const
    {
        for (const auto& [index, element] : items_)
            if (element.data() == control)
                return index;
        return -1;
    }

    // Calls f(index, control) for every control, in index order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const auto& [index, control] : items_)
            if (!control.isNull())
                f(index, control.data());
    }

    // Connects one signal of every element to one guarded handler that receives the element's
    // index, as the array's shared event procedure does:
    //     cmdOptions.Connect(&QPushButton::clicked, this, [this](int index) { cmdOptions_Click(index); });
    template <class Signal, class Handler>
    void Connect(Signal signal, const QObject* context, Handler handler) const
    {
        for (const auto& [index, control] : items_) {
            if (control.isNull())
                continue;
            const int i = index;
            ui::Connect(control.data(), signal, context, [handler, i] { handler(i); });
        }
    }

private:
    std::map<int, QPointer<T>> items_;
};

} // namespace ui
