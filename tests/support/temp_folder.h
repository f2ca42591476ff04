#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace kq::test {

// A fresh folder that becomes the current folder for the test's lifetime.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The names of everything in a folder (files and folders alike).
std::set<std::string> file_names_in(const std::filesystem::path& folder);

}  // namespace kq::test
