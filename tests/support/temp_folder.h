#pragma once

#include <filesystem>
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

}  // namespace kq::test
