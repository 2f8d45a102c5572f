# Gives a man page the program's version where help2man writes the month it
# was built: .TH NAME SECTION VERSION "QELT Price List" MANUAL.
# cmake -DMAN=FILE -DVERSION=X.Y.Z -P ManVersion.cmake
file(READ "${MAN}" text)
string(REGEX REPLACE "\n\\.TH ([^ \n]+) \"?([0-9]+)\"? \"[^\"\n]*\" \"[^\"\n]*\"" "\n.TH \\1 \\2 \"${VERSION}\" \"QELT Price List\"" fixed "\n${text}")
string(SUBSTRING "${fixed}" 1 -1 fixed)
if(fixed STREQUAL text)
  message(FATAL_ERROR "${MAN}: no .TH line to give the version")
endif()
file(WRITE "${MAN}" "${fixed}")
