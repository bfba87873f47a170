# Sourced by play.sh and test.sh: both builds share one compiler cache folder.
# Expects $root (the checkout) to be set.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vantrel-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
