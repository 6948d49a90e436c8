#pragma once

// A record written as JSON text, for what the page takes in one piece: one string crosses into
// the page and JSON.parse makes it objects there, where setting every property of every record
// from the module would cross once per property.
#include <string>

class JsonText
{
public:
    JsonText &open(char bracket); // '{' or '['
    JsonText &close(char bracket); // '}' or ']'
    JsonText &key(const char *name); // the next value's name in an object
    JsonText &value(const std::string &text);
    JsonText &value(const char *text) { return value(std::string(text)); }
    JsonText &value(double number);
    JsonText &value(int number) { return value(double(number)); }
    JsonText &value(unsigned number) { return value(double(number)); }
    JsonText &value(bool truth);
    JsonText &null();

    const std::string &text() const { return m_text; }

private:
    void separate();
    std::string m_text;
    bool m_first = true; // no value yet in the innermost object or array
};
