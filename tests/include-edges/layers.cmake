# Three libraries for the include check's own test: mid links low privately, high links mid.
set(SD_LIBRARIES low mid high)
set(SD_FOLDER_low low)
set(SD_PRIVATE_HEADERS_low Secret.h)
set(SD_FOLDER_mid mid)
set(SD_PRIVATE_DEPS_mid low)
set(SD_FOLDER_high high)
set(SD_DEPS_high mid)
