# Copies the page's own files (SOURCE) beside the linked game in SITE and writes the service
# worker: the list of every file of the site and a cache name made from their contents, so a
# new build replaces the old cache and an unchanged one keeps it.
file(COPY ${SOURCE}/ DESTINATION ${SITE} PATTERN "service-worker.js.in" EXCLUDE)
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(contents "")
set(listed "    './',\n")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents "${file}:${hash}\n")
  string(APPEND listed "    './${file}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 RINGSIDE_CACHE_VERSION)
set(RINGSIDE_CACHED_FILES "${listed}")
configure_file(${SOURCE}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
