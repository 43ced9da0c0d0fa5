#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calyra::test {

// Environment variables changed for as long as this lives and set back as
// they were afterwards, on Linux and on Windows alike.
class EnvironmentChange {
public:
    EnvironmentChange() = default;
    ~EnvironmentChange()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            apply(it->first, it->second);
    }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

    void set(const std::string& name, const std::string& value) { change(name, value); }
    void unset(const std::string& name) { change(name, std::nullopt); }

private:
    void change(const std::string& name, const std::optional<std::string>& value)
    {
        const char* before = std::getenv(name.c_str());
        saved.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
        apply(name, value);
    }

    static void apply(const std::string& name, const std::optional<std::string>& value)
    {
#if defined(_WIN32)
        // An empty value removes the variable on Windows.
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
#endif
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace calyra::test
