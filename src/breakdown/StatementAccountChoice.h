#pragma once

#include <QString>

namespace breakdown {

// What an allocation window reads and writes of the statement options window that opens it: whether its
// account frame is shown (the stay has several accounts), and the text of its account list, which the
// allocation window sets to the account it allocated so that the statement printed next is that one's.
class StatementAccountChoice {
public:
    virtual ~StatementAccountChoice() = default;
    virtual bool AccountFrameVisible() const = 0;
    virtual void SetAccountText(const QString& text) = 0;
};

} // namespace breakdown
