/*
 * Declares a list class with two row-count accessors of different widths, quint16 and int, and a
 * qint16 field that starts at zero.
 */
#pragma once

class FeeList {
public:
    quint16 Count() const;
    int Rows() const;

private:
    qint16 shown_ = 0;
};
