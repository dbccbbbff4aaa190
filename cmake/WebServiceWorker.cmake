# Writes the page's service worker (web/sw.js) into the build directory with the build's hash
# and the files it keeps offline. The hash covers every one of those files, so any change of the
# page, the game or its data makes a new cache.
# Usage: cmake -DSOURCE=web/sw.js -DPAGE_DIR=build-web -DFILES="a;b" -P WebServiceWorker.cmake
set(combined "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND combined "${file}:${digest}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 hash "${combined}")
string(SUBSTRING ${hash} 0 16 WB_BUILD_HASH)
list(JOIN names ", " WB_PAGE_FILES)
configure_file(${SOURCE} ${PAGE_DIR}/sw.js @ONLY)
